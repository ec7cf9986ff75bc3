#!/usr/bin/env bash
# The real program under a real X server with no CHM viewer installed: F1 must bring up a
# window of the HTML guide in the browser (dillo here), found next to the program, since
# the working directory holds no help file: the English guide under an English locale, the
# Chinese one under a Chinese locale. Skipped (77) where a CHM viewer is installed.
set -euo pipefail
program=$(realpath "$1")
guide_title() {
  sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$(dirname "$program")/$1" | head -n 1
}
[ -n "$(guide_title help/index.html)" ] || { echo "no guide next to $program" >&2; exit 1; }

if [ -z "${MERVANE_E2E_INNER:-}" ]; then
  export MERVANE_E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
pids=()
# The browser starts helpers of its own (dillo's dpid serves file: addresses) that leave its
# process tree; they carry this test's home in their environment and are stopped by it.
own_processes() {
  local entry
  for entry in /proc/[0-9]*; do
    if tr '\0' '\n' < "$entry/environ" 2>/dev/null | grep -qxF "HOME=$work/home"; then
      echo "${entry#/proc/}"
    fi
  done
}
cleanup() {
  for pid in "${pids[@]}" $(own_processes); do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A home of its own: the browser writes its settings there, and no association of the
# user's can name a CHM viewer.
mkdir -p "$work/home" "$work/cwd"
own_home=(env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share")
if [ -n "$("${own_home[@]}" xdg-mime query default application/vnd.ms-htmlhelp 2>/dev/null || true)" ] ||
   command -v xchm kchmviewer uchmviewer chmsee >/dev/null 2>&1; then
  echo "a CHM viewer is installed; this test needs none" >&2
  exit 77
fi

cd "$work/cwd"
# F1 under a locale must show the guide's page in the browser, and nothing else.
f1_shows() {
  local locale=$1 guide=$2 window guide_window guide_pid name shown boxes
  [ -n "$(guide_title "$guide")" ] || { echo "no $guide next to $program" >&2; exit 1; }
  "${own_home[@]}" LANG="$locale" BROWSER=dillo QT_QPA_PLATFORM=xcb "$program" &
  pids+=($!)
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "Varbelo V2.1" | head -n 1)
  sleep 0.5

  # Focus the code text (Edit1, 280 + 100 across, 49 + 13 down), then press F1 like a user.
  xdotool mousemove --window "$window" 380 62 click 1
  xdotool key F1

  # Found by its class: xdotool's name search finds no title with Chinese characters in it.
  # The page it shows is read from its command line below.
  guide_window=$(timeout 20 xdotool search --sync --onlyvisible --class dillo | head -n 1)
  guide_pid=$(xdotool getwindowpid "$guide_window")
  pids+=("$guide_pid")
  name=$(xdotool getwindowname "$guide_window")
  shown=$(tr '\0' ' ' < "/proc/$guide_pid/cmdline")
  echo "LANG=$locale: help opened: window '$name', process $guide_pid: $shown"
  case "$shown" in
    *dillo*"$guide"*) ;;
    *) echo "the guide's window is not the browser on $guide" >&2; exit 1 ;;
  esac
  # No message box beside it: the program's title is on its main window only.
  boxes=$(xdotool search --onlyvisible --name "Varbelo V2.1" | wc -l)
  [ "$boxes" -eq 1 ] || { echo "$boxes windows titled Varbelo V2.1" >&2; exit 1; }
  for pid in "${pids[@]}" $(own_processes); do kill "$pid" 2>/dev/null || true; done
  pids=()
  sleep 0.5
}
f1_shows en_US.UTF-8 help/index.html
f1_shows zh_CN.UTF-8 help/zh_CN/index.html
