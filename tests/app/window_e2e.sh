#!/usr/bin/env bash
# The real program under a real X server: type into the code text with keyboard events,
# click a symbology, take a screenshot and scan the barcode in it; then copy it and read
# the clipboard from another program.
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -z "${MERVANE_E2E_INNER:-}" ]; then
  export MERVANE_E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

cd "$work"
QT_QPA_PLATFORM=xcb "$program" &
pid=$!
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name "Varbelo V2.1" | head -n 1)
sleep 0.5

# The code text edit: Edit1 at (280, 4) in the settings panel, which starts 49 pixels down.
xdotool mousemove --window "$window" 380 62 click --repeat 3 1
xdotool key --window "$window" ctrl+a BackSpace
xdotool type --window "$window" --delay 30 "Mervane 2026"
# "Code 128 B", the ninth item of the symbology group on the window's left edge.
xdotool mousemove --window "$window" 20 "${MERVANE_E2E_ITEM_Y:-243}" click 1
sleep 1

import -window root "$work/screen.png"
cp "$work/screen.png" "${MERVANE_E2E_SHOT:-/dev/null}" 2>/dev/null || true
decoded=$(ZXingReader -format Code128 "$work/screen.png" | sed -n 's/^Text: *"\(.*\)"$/\1/p')
if [ "$decoded" != "Mervane 2026" ]; then
  echo "decoded '$decoded', expected 'Mervane 2026'" >&2
  ZXingReader "$work/screen.png" >&2 || true
  exit 1
fi
echo "window scanned: $decoded"

# The copy button ("复制", after the two print buttons): another program reads the picture.
xdotool mousemove --window "$window" 231 20 click 1
sleep 1
xclip -selection clipboard -t image/png -o > "$work/clipboard.png"
pasted=$(ZXingReader -format Code128 "$work/clipboard.png" | sed -n 's/^Text: *"\(.*\)"$/\1/p')
if [ "$pasted" != "Mervane 2026" ]; then
  echo "clipboard held '$pasted', expected 'Mervane 2026'" >&2
  exit 1
fi
echo "clipboard scanned in another program: $pasted"
