#!/usr/bin/env bash
# Installing mervane. The install rules into a staging folder: the file list, the desktop
# entry, the AppStream metainfo, the man pages, the icon's sizes. The Debian package:
# built by scripts/package, its contents, lintian. Then, as root only, the package
# installed with dpkg and /usr/bin/mervane started from / under its own X server: its
# window's barcode must scan, and F1 must open the help (the HTML guide in the browser,
# where no CHM viewer is installed). The package is removed again, also on failure.
# Usage: install_e2e.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
skipped=77

if [ -z "${MERVANE_E2E_INNER:-}" ]; then
  export MERVANE_E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
installed_here=
cleanup() {
  stop_own_processes
  if [ -n "$installed_here" ]; then dpkg -r mervane >/dev/null || echo "dpkg -r mervane failed" >&2; fi
  rm -rf "$work"
}
# Everything the started program starts in turn (xdg-open, the browser and the browser's
# helper daemon, which detaches) carries this variable; nothing else on the machine does.
marker="MERVANE_INSTALL_TEST=$work"
stop_own_processes() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    if grep -qzxF "$marker" "$environ" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  done
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

echo "== install into a staging folder"
stage=$work/stage
DESTDIR=$stage cmake --install "$build_dir" --prefix /usr >/dev/null
expected=(
  usr/bin/mervane
  usr/bin/mervane-cli
  usr/share/applications/mervane.desktop
  usr/share/doc/mervane/changelog.gz
  usr/share/doc/mervane/copyright
  usr/share/icons/hicolor/scalable/apps/mervane.svg
  usr/share/man/man1/mervane.1.gz
  usr/share/man/man1/mervane-cli.1.gz
  usr/share/mervane/mervane.chm
  usr/share/metainfo/io.github.mervane.mervane.metainfo.xml
)
icon_sizes=(16 22 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/mervane.png"); done
for page in "$source_dir"/app/help/*.html; do expected+=("usr/share/mervane/help/$(basename "$page")"); done
for page in "$source_dir"/app/help/zh_CN/*.html; do expected+=("usr/share/mervane/help/zh_CN/$(basename "$page")"); done
printf '%s\n' "${expected[@]}" | sort > "$work/expected.txt"
(cd "$stage" && find . ! -type d | sed 's|^\./||' | sort) > "$work/staged.txt"
diff -u "$work/expected.txt" "$work/staged.txt" || fail "the staged files differ from the expected list"
echo "$(wc -l < "$work/staged.txt") files, as expected"

for size in "${icon_sizes[@]}"; do
  rendered=$(identify -format '%wx%h' "$stage/usr/share/icons/hicolor/${size}x${size}/apps/mervane.png")
  [ "$rendered" = "${size}x${size}" ] || fail "the ${size} px icon is $rendered"
done

desktop=$stage/usr/share/applications/mervane.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
# The entry must start an installed program and name an installed icon.
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$stage/usr/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"
[ -f "$stage/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon is not installed"
grep -qx 'Categories=Office;Graphics;' "$desktop" || fail "the categories are not Office;Graphics;"

metainfo=$stage/usr/share/metainfo/io.github.mervane.mervane.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $(basename "$desktop")"

for page in mervane mervane-cli; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$stage/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page $page.1: $warnings"
  # The synopsis names the program.
  LC_ALL=C.UTF-8 man -l "$stage/usr/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^NAME" ||
    fail "man page $page.1 has no NAME section"
done
echo "desktop entry, metainfo and man pages valid"

echo "== the Debian package"
"$source_dir/scripts/package" > "$work/package.log" 2>&1 || { cat "$work/package.log" >&2; fail "scripts/package"; }
deb=$source_dir/$(tail -n 1 "$work/package.log")
[ -f "$deb" ] || fail "scripts/package made no package"
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$(basename "$deb")" = "mervane_${version}_${arch}.deb" ] || fail "package file name $(basename "$deb")"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort > "$work/packaged.txt"
diff -u "$work/expected.txt" "$work/packaged.txt" || fail "the package's files differ from the expected list"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6printsupport6 libcups2 fonts-liberation fonts-wqy-microhei; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
lintian_status=0
lintian --fail-on error "$deb" > "$work/lintian.txt" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$work/lintian.txt" || true
[ "$lintian_status" -eq 0 ] || fail "lintian found errors"
echo "$(basename "$deb"): files, dependencies and lintian as expected"

if [ "$(id -u)" -ne 0 ]; then
  echo "dpkg -i and the installed program skipped: not root"
  exit $skipped
fi
if dpkg-query -W -f='${Status}' mervane 2>/dev/null | grep -q 'install ok'; then
  echo "dpkg -i and the installed program skipped: a mervane package is already installed"
  exit $skipped
fi

echo "== dpkg -i, and the installed program started from /"
installed_here=1
dpkg -i "$deb" >/dev/null
help_dir=/usr/share/mervane
[ -f "$help_dir/help/index.html" ] || fail "dpkg installed no help"

# A home of its own: the browser writes its settings there.
mkdir -p "$work/home"
cd /
env "$marker" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" BROWSER=dillo QT_QPA_PLATFORM=xcb /usr/bin/mervane &
pid=$!
window=
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || fail "/usr/bin/mervane ended before its window appeared"
  sleep 0.2
done
[ -n "$window" ] || fail "no window of /usr/bin/mervane within 20 s"
echo "window: $(xdotool getwindowname "$window")"
sleep 1

import -window root "$work/screen.png"
cp "$work/screen.png" "${MERVANE_E2E_SHOT:-/dev/null}" 2>/dev/null || true
# Each start shows the Code 128 barcode of 0123456789.
decoded=$(ZXingReader -format Code128 "$work/screen.png" | sed -n 's/^Text: *"\(.*\)"$/\1/p')
[ "$decoded" = "0123456789" ] || fail "the window's barcode decoded as '$decoded', expected '0123456789'"
echo "window scanned: $decoded"

echo "== F1 opens the help"
title=$(sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$help_dir/help/index.html" | head -n 1)
[ -n "$title" ] || fail "the guide's index.html has no title"
# A click into the code text edit (as in the window's own end-to-end test) gives the
# window the keyboard; F1 is then a real key press, not an event sent to one window.
xdotool mousemove --window "$window" 380 62 click 1
sleep 0.3
xdotool key F1
# A browser window showing the guide: class dillo, the guide's title in its name.
browser=
for _ in $(seq 1 100); do
  for candidate in $(xdotool search --onlyvisible --class dillo 2>/dev/null); do
    if [[ "$(xdotool getwindowname "$candidate")" == *"$title"* ]]; then browser=$candidate; fi
  done
  [ -n "$browser" ] && break
  sleep 0.2
done
if [ -z "$browser" ]; then
  echo "windows open:" >&2
  for open in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do echo "  $(xdotool getwindowname "$open")" >&2; done
  fail "no browser window titled '$title' within 20 s of F1"
fi
echo "help opened: $(xdotool getwindowname "$browser")"
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "installed, started, scanned, help opened; the package is removed on exit"
