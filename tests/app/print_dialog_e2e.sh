#!/usr/bin/env bash
# The real program under a real X server against a CUPS scheduler of the test's own
# (tests/support/private-cups): Ctrl+Shift+P opens the print dialog (a screenshot of it
# goes to MERVANE_E2E_SHOT when set); two copies typed and Return pressed leave a job of
# two 50 x 30 mm label pages at the printer, whose barcode scans. Settings and home are
# the test's own; the scheduler is stopped by its pid.
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
private_cups="$here/../support/private-cups"

if [ -z "${MERVANE_E2E_INNER:-}" ]; then
  export MERVANE_E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
# The socket's path stays short: the scheduler's folder lies directly under /tmp.
cups=$(mktemp -u /tmp/mervane-cups-XXXXXX)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  "$private_cups" stop "$cups" || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"$private_cups" start "$cups" > /dev/null
export CUPS_SERVER="$cups/cups.sock"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME"

cd "$work"
QT_QPA_PLATFORM=xcb "$program" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "Varbelo V2.1" | head -n 1)
sleep 0.5
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" ctrl+shift+p
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "^Print$" | head -n 1)
sleep 1

import -window "$dialog" "$work/dialog.png"
cp "$work/dialog.png" "${MERVANE_E2E_SHOT:-/dev/null}" 2>/dev/null || true

# The printer list has the focus; the copies follow it.
xdotool key --window "$dialog" Tab ctrl+a
xdotool type --window "$dialog" 2
xdotool key --window "$dialog" Return
job=
for _ in $(seq 300); do
  job=$(ls "$cups/out" 2>/dev/null | grep -v '\.part$' | head -n 1 || true)
  [ -n "$job" ] && break
  sleep 0.2
done
if [ -z "$job" ]; then
  echo "no job reached the printer" >&2
  exit 1
fi
pages=$(pdfinfo "$cups/out/$job" | sed -n 's/^Pages: *//p')
size=$(pdfinfo "$cups/out/$job" | sed -n 's/^Page size: *//p')
pdftoppm -r 600 -gray -png -f 2 -l 2 -singlefile "$cups/out/$job" "$work/page2"
# Not downscaled: ZXingReader 1.4 asserts in its downscaled pass over this page.
decoded=$(ZXingReader -format Code128 -noscale "$work/page2.png" | sed -n 's/^Text: *"\(.*\)"$/\1/p')
echo "printed $job: $pages pages of $size, scanned: $decoded"
# 50 x 30 mm is 141.732 x 85.0394 points.
case "$job:$pages:$size:$decoded" in
  mervane-pdf-*:2:"141.73"*" x 85.03"*" pts"*:0123456789) exit 0 ;;
esac
echo "expected two 50 x 30 mm pages on mervane-pdf that scan as 0123456789" >&2
exit 1
