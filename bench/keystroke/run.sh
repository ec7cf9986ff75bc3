#!/usr/bin/env bash
# Key -> pixels of the mervane window beside zint-qt, in one run under Xvfb:
#   bench/keystroke/run.sh [BUILD_DIR] [SAMPLES]
# Both windows stand side by side on one virtual X server with their code text fields
# focused; keystroke_probe types a random digit at the end of the text, in blocks of five
# keys per window, the windows taking turns, and times each key to the last damage inside
# the window's barcode (for mervane the barcode panel and the information strip under it).
# Both start from Code 128 with the same text, which goes back to "mervane-" every 20 keys.
# Writes the samples to BUILD_DIR/keystroke.csv and prints medians and spread.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../../build}")
samples=${2:-200}
probe=$build/bench/keystroke/keystroke_probe
program=$build/app/mervane
for needed in "$probe" "$program"; do
  [ -x "$needed" ] || { echo "run.sh: $needed is not built (configure with -DMERVANE_BENCH=ON)" >&2; exit 1; }
done
command -v zint-qt >/dev/null || { echo "run.sh: zint-qt is not installed (scripts/setup)" >&2; exit 1; }

if [ -z "${MERVANE_KEYSTROKE_INNER:-}" ]; then
  export MERVANE_KEYSTROKE_INNER=1
  exec xvfb-run -a -s "-screen 0 1400x800x24" "$0" "$build" "$samples"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb

# MERVANE_KEYSTROKE_WRAP runs mervane under a profiler, e.g. "perf record -g -o /tmp/key.data --".
# Settings of its own: the start-up window, and nothing remembered in the user's.
(cd "$work" && XDG_CONFIG_HOME="$work/config" exec ${MERVANE_KEYSTROKE_WRAP:-} "$program") &
pids+=($!)
ours=$(timeout 20 xdotool search --sync --onlyvisible --name "Varbelo V2.1" | head -n 1)
zint-qt &
pids+=($!)
theirs=$(timeout 20 xdotool search --sync --onlyvisible --name "Zint Barcode Studio" | head -n 1)
xdotool windowmove "$ours" 0 0
xdotool windowmove "$theirs" 560 0
sleep 1

# mervane: "Code 128 B" (ninth item of the symbology group), then its code text field.
xdotool mousemove --window "$ours" 20 243 click 1
xdotool mousemove --window "$ours" 380 62 click 1
# zint-qt: its "Data to Encode" field (where it lies on a 1400x800 screen, which gives the
# window its height); Code 128 is its default symbology.
xdotool mousemove --window "$theirs" 300 227 click 1
sleep 0.5

# Regions in window coordinates: mervane's barcode panel and strip below its settings
# panel (the layout tests/app pins), zint-qt's preview above its symbology row.
"$probe" --samples "$samples" ${MERVANE_KEYSTROKE_PROBE_OPTIONS:-} \
  "mervane=$ours:0,273,529,187" "zint-qt=$theirs:0,0,717,115" > "$build/keystroke.csv"
import -window root "$build/keystroke.png"

uptime
"$here/summary.sh" "$build/keystroke.csv"
