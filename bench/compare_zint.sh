#!/usr/bin/env bash
# mervane beside zint, measured in one run on this machine:
#   1. whole processes (hyperfine): one EAN-13 PNG at 300 dpi with its text line, the same
#      without text, the same to standard output (no file, no sync), and --dump, against
#      zint's PNG at the same 4 pixels per module, to a file and to standard output, and
#      its --dump; beside the floors of a process of ours: an empty program, the same
#      linked to the Qt libraries mervane-cli loads, and one that starts Qt's offscreen GUI
#      platform and finds a font;
#   2. a batch of ROWS (10,000 unless given) EAN-13 PNGs at 300 dpi, a different text on
#      every row, against zint --batch on the same rows, with every output of ours scanned
#      back by ZXingReader and compared with its row;
#   3. drawing with a different text at every call (64 texts in turn), allocation included,
#      at 300, 600 and 1200 dpi, against libzint's ZBarcode_Encode_and_Buffer at the same
#      pixels per module, text on (build/bench/mervane_bench, Google Benchmark medians):
#      ours in 8-bit grey as for a PNG file, and in 32-bit pixels as for BMP and the window.
# Usage: bench/compare_zint.sh [BUILD_DIR] [ROWS]; BUILD_DIR must hold a build with
# benchmarks (configured with -DMERVANE_BENCH=ON). Needs zint, hyperfine and ZXingReader
# (scripts/setup installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rows=${2:-10000}
cli=$build/tools/mervane-cli
bench=$build/bench/mervane_bench
floors=$build/bench
for tool in zint hyperfine ZXingReader "$cli" "$bench" "$floors/floor_empty" \
  "$floors/floor_qt_libraries" "$floors/floor_qt_fonts"; do
  command -v "$tool" >/dev/null || { echo "compare_zint.sh: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

echo "== machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $(zint --version | head -1)"

echo "== 1. one barcode per process (hyperfine, mean ± σ)"
hyperfine -N --warmup 5 --runs 60 --export-markdown "$work/process.md" \
  -n "mervane-cli EAN-13 PNG 300 dpi" "$cli --type EAN_13 --text 400638133393 --dpi 300 --output $work/one.png" \
  -n "zint EAN-13 PNG scale 2" "zint -b EANX -d 400638133393 --scale 2 -o $work/one-zint.png" \
  -n "mervane-cli EAN-13 PNG 300 dpi, no text" "$cli --type EAN_13 --text 400638133393 --dpi 300 --no-text --output $work/one-bars.png" \
  -n "zint EAN-13 PNG scale 2, no text" "zint -b EANX -d 400638133393 --scale 2 --notext -o $work/one-zint-bars.png" \
  -n "mervane-cli EAN-13 PNG 300 dpi to standard output" "$cli --type EAN_13 --text 400638133393 --dpi 300 --output -" \
  -n "zint EAN-13 PNG scale 2 to standard output" "zint -b EANX -d 400638133393 --scale 2 --direct" \
  -n "mervane-cli --dump" "$cli --type EAN_13 --text 400638133393 --dump" \
  -n "zint --dump" "zint -b EANX -d 400638133393 --dump" \
  -n "floor: empty program" "$floors/floor_empty" \
  -n "floor: empty program linked to mervane-cli's Qt libraries" "$floors/floor_qt_libraries" \
  -n "floor: Qt's offscreen GUI platform and one font" "$floors/floor_qt_fonts" >/dev/null
cat "$work/process.md"

echo "== 2. batch of $rows EAN-13 PNGs at 300 dpi"
python3 - "$rows" >"$work/rows.txt" <<'PY'
import random, sys
random.seed(4711)
for _ in range(int(sys.argv[1])):
    print(''.join(random.choice('0123456789') for _ in range(12)))
PY
mkdir -p "$work/ours" "$work/zint"
hyperfine -N --warmup 1 --runs 5 --export-markdown "$work/batch.md" --export-json "$work/batch.json" \
  --prepare "sh -c 'rm -rf $work/ours $work/zint && mkdir -p $work/ours $work/zint'" \
  -n "mervane-cli batch ($(nproc) jobs)" "$cli batch $work/rows.txt --type EAN_13 --dpi 300 --output $work/ours/{row}.png" \
  -n "mervane-cli batch (1 job)" "$cli batch $work/rows.txt --jobs 1 --type EAN_13 --dpi 300 --output $work/ours/{row}.png" \
  -n "zint --batch" "sh -c 'cd $work/zint && zint -b EANX --scale 2 --batch -i $work/rows.txt --filetype=png'" >/dev/null
cat "$work/batch.md"
# Processor time is steadier than wall time on a shared machine, and leaves out the time
# spent waiting for the disk.
python3 - "$work/batch.json" "$rows" <<'PY'
import json, sys
rows = int(sys.argv[2])
for result in json.load(open(sys.argv[1]))["results"]:
    cpu = result["user"] + result["system"]  # means over the runs
    print(f"{result['command']}: processor time {cpu:.2f} s, {cpu / rows * 1000:.3f} ms a row")
PY
"$cli" batch "$work/rows.txt" --type EAN_13 --dpi 300 --output "$work/ours/{row}.png" 2>/dev/null
echo "-- scanning all $rows outputs of ours back"
# Each output's expected text: its row with the check digit.
python3 - "$work/rows.txt" >"$work/expected.txt" <<'PY'
import sys
for number, line in enumerate(open(sys.argv[1]), 1):
    digits = line.strip()
    total = sum(int(d) * (1 if i % 2 == 0 else 3) for i, d in enumerate(digits))
    print(f"{number} {digits}{(10 - total % 10) % 10}")
PY
(cd "$work/ours" && ls | sort -n | xargs ZXingReader -1 -format EAN13 -fast) |
  sed -E 's/^([0-9]+)\.png +EAN-13 +"([0-9]+)"$/\1 \2/' | sort -n >"$work/scanned.txt"
if diff -q "$work/expected.txt" "$work/scanned.txt" >/dev/null; then
  echo "all $rows outputs scan back to their rows"
else
  echo "MISMATCH: $(diff "$work/expected.txt" "$work/scanned.txt" | grep -c '^<') rows differ" >&2
  diff "$work/expected.txt" "$work/scanned.txt" | head >&2
  exit 1
fi
echo "-- sizes: ours $(du -sk "$work/ours" | cut -f1) KiB, zint $(du -sk "$work/zint" | cut -f1) KiB;" \
  "one file: ours $(file -b "$work/ours/1.png"), zint $(file -b "$(ls "$work"/zint/* | head -1)")"

echo "== 3. drawing with a new text at every call (median of 5, CPU time)"
"$bench" --benchmark_filter='^NewText/' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  python3 -c '
import csv, sys
rows = [r for r in csv.reader(sys.stdin) if r and r[0].endswith("_median")]
times = {r[0][:-len("_median")]: float(r[3]) / 1000 for r in rows}  # cpu_time in ns
print("| symbol | dpi | ours, grey (µs) | ours, 32-bit (µs) | libzint (µs) | grey / libzint | 32-bit / libzint |")
print("|---|---|---|---|---|---|---|")
for name, ours in times.items():
    if not name.endswith("/ours"): continue
    base = name[:-len("/ours")]
    wide = times[base + "/ours_rgb32"]
    zint = times[base + "/libzint"]
    parts = base.split("/")
    symbol, dpi = "/".join(parts[1:-1]), parts[-1]
    print(f"| {symbol} | {dpi} | {ours:.0f} | {wide:.0f} | {zint:.0f} | {ours / zint:.2f}× | {wide / zint:.2f}× |")
'
