#!/usr/bin/env bash
# mervane beside zint, measured in one run on this machine, every time figure with both
# sides timed in the same hyperfine rounds, in turns (bench/alternate.py), and given as a
# ratio to zint's; every file size in bytes (stat -c %s, the files' own sizes, not the
# blocks they take), beside the pixel counts of both sides:
#   1. whole processes: one EAN-13 PNG at 300 dpi with its text line, the same without
#      text, the same to standard output (no file, no sync), and --dump, against zint's
#      PNG at the same 4 pixels per module, to a file and to standard output, and its
#      --dump; beside the floors of a process of ours: an empty program, the same linked
#      to the Qt libraries mervane-cli loads, and one that starts Qt's offscreen GUI
#      platform and finds a font;
#   2. batches: EAN_ROWS (10,000 unless given) distinct EAN-13 PNGs at 300 dpi against
#      zint --batch --scale 2, and CODE128_ROWS (2,000) distinct 20-character Code 128 PNGs
#      at 600 dpi with text against zint --batch --scale 4, the rows from a seeded
#      generator; ours with the default jobs (one per core, at most four) and with one
#      job. Every output of ours is scanned back by ZXingReader and compared with its
#      row, and checked by pngcheck;
#   3. drawing with a new text at every call, allocation included, at 300, 600 and 1200
#      dpi, against libzint's ZBarcode_Encode_and_Buffer at the same pixels per module,
#      text on (build/bench/mervane_bench, Google Benchmark medians): ours in 8-bit grey
#      as for a PNG file, and in 32-bit pixels as for BMP and the window.
# Usage: bench/compare_zint.sh [BUILD_DIR] [EAN_ROWS] [CODE128_ROWS]; BUILD_DIR must hold a
# build with benchmarks (configured with -DMERVANE_BENCH=ON). Needs zint, hyperfine,
# ZXingReader and pngcheck (scripts/setup installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ean_rows=${2:-10000}
code128_rows=${3:-2000}
cli=$build/tools/mervane-cli
bench=$build/bench/mervane_bench
floors=$build/bench
alternate=bench/alternate.py
for tool in zint hyperfine ZXingReader pngcheck python3 "$cli" "$bench" "$floors/floor_empty" \
  "$floors/floor_qt_libraries" "$floors/floor_qt_fonts"; do
  command -v "$tool" >/dev/null || { echo "compare_zint.sh: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# mervane-cli batch without --jobs: one worker per core, at most four.
default_jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))

# "465 × 331 = 153,915 pixels, 2-bit grey": a PNG's header read by hand.
png_facts() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read(33)
width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
kind = {0: "grey", 2: "RGB", 3: "palette", 4: "grey and alpha", 6: "RGBA"}[colour]
print(f"{width} × {height} = {width * height:,} pixels, {depth}-bit {kind}")
PY
}

# The bytes of every file in a folder, their count and their mean.
folder_bytes() {
  find "$1" -type f -printf '%s\n' | awk '{ total += $1; files++ } END { printf "%d bytes in %d files, %.0f a file", total, files, total / files }'
}

echo "== machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) at the start, $(zint --version | head -1)"

echo "== 1. one barcode per process"
one="--type EAN_13 --text 400638133393 --dpi 300"
zone="-b EANX -d 400638133393 --scale 2"
python3 "$alternate" --reference "zint EAN-13 PNG" --rounds 3 --runs 20 --warmup 3 \
  --versus "mervane-cli no text=zint no text" \
  --versus "mervane-cli to standard output=zint to standard output" \
  --versus "mervane-cli --dump=zint --dump" \
  "mervane-cli EAN-13 PNG=$cli $one --output $work/one.png" \
  "zint EAN-13 PNG=zint $zone -o $work/one-zint.png" \
  "mervane-cli no text=$cli $one --no-text --output $work/one-bars.png" \
  "zint no text=zint $zone --notext -o $work/one-zint-bars.png" \
  "mervane-cli to standard output=$cli $one --output -" \
  "zint to standard output=zint $zone --direct" \
  "mervane-cli --dump=$cli --type EAN_13 --text 400638133393 --dump" \
  "zint --dump=zint -b EANX -d 400638133393 --dump" \
  "floor: empty program=$floors/floor_empty" \
  "floor: linked to mervane-cli's Qt libraries=$floors/floor_qt_libraries" \
  "floor: Qt's offscreen GUI platform and one font=$floors/floor_qt_fonts"
echo
echo "| file | bytes | pixels |"
echo "|---|---|---|"
for file in one.png one-zint.png one-bars.png one-zint-bars.png; do
  echo "| $file | $(stat -c %s "$work/$file") | $(png_facts "$work/$file") |"
done

# Rows from a seeded generator, each different from every other.
python3 - "$ean_rows" "$code128_rows" "$work" <<'PY'
import random, sys
ean_rows, code128_rows, work = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
random.seed(4711)
def distinct(count, make):
    rows, seen = [], set()
    while len(rows) < count:
        row = make()
        if row not in seen:
            seen.add(row)
            rows.append(row)
    return rows
digits = "0123456789"
alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-+."
with open(f"{work}/ean.txt", "w") as out:
    out.writelines(r + "\n" for r in distinct(ean_rows, lambda: "".join(random.choices(digits, k=12))))
with open(f"{work}/code128.txt", "w") as out:
    out.writelines(r + "\n" for r in distinct(code128_rows, lambda: "".join(random.choices(alphabet, k=20))))
PY

# batch NAME ROWS_FILE OUR_OPTIONS ZINT_OPTIONS ZXING_FORMAT EXPECTED_SCRIPT
batch() {
  local name=$1 rows=$2 ours=$3 theirs=$4 format=$5
  local count
  count=$(wc -l <"$rows")
  echo "== 2. batch of $count $name"
  python3 "$alternate" --reference "zint --batch" --rounds 3 --runs 2 --warmup 1 --unit s \
    --prepare "sh -c 'rm -rf $work/ours $work/zint && mkdir -p $work/ours $work/zint'" \
    "mervane-cli batch (default, $default_jobs jobs)=$cli batch $rows $ours --output $work/ours/{row}.png" \
    "mervane-cli batch --jobs 1=$cli batch $rows --jobs 1 $ours --output $work/ours/{row}.png" \
    "zint --batch=sh -c 'cd $work/zint && zint $theirs --batch -i $rows --filetype=png'"
  rm -rf "$work/ours" "$work/zint" && mkdir -p "$work/ours" "$work/zint"
  "$cli" batch "$rows" $ours --output "$work/ours/{row}.png" 2>/dev/null
  (cd "$work/zint" && zint $theirs --batch -i "$rows" --filetype=png >/dev/null)
  echo
  echo "- ours: $(folder_bytes "$work/ours"); the first: $(png_facts "$work/ours/1.png")"
  echo "- zint: $(folder_bytes "$work/zint"); the first: $(png_facts "$(ls "$work"/zint/* | head -1)")"
  local ours_bytes zint_bytes
  ours_bytes=$(find "$work/ours" -type f -printf '%s\n' | awk '{ t += $1 } END { print t }')
  zint_bytes=$(find "$work/zint" -type f -printf '%s\n' | awk '{ t += $1 } END { print t }')
  echo "- ours / zint in bytes: $(python3 -c "print(f'{$ours_bytes / $zint_bytes:.2f}×')")"
  # Each output's expected text: its row, with the check digit for EAN-13.
  python3 - "$rows" "$format" >"$work/expected.txt" <<'PY'
import sys
for number, line in enumerate(open(sys.argv[1]), 1):
    text = line.strip()
    if sys.argv[2] == "EAN-13":
        total = sum(int(d) * (1 if i % 2 == 0 else 3) for i, d in enumerate(text))
        text += str((10 - total % 10) % 10)
    print(f"{number} {text}")
PY
  # -ispure: ZXingReader 2.0's search across a tall Code 128 picture stops on an assertion
  # (Result::operator==, lineCount() == 1) for our pictures old and new; the pictures are
  # pure symbols, which its pure mode reads directly.
  (cd "$work/ours" && ls | sort -n | xargs ZXingReader -1 -format "${format/-/}" -ispure) |
    sed -E 's/^([0-9]+)\.png +[A-Za-z0-9-]+ +"(.*)"$/\1 \2/' | sort -n >"$work/scanned.txt"
  if diff -q "$work/expected.txt" "$work/scanned.txt" >/dev/null; then
    echo "- all $count outputs of ours scan back to their rows"
  else
    echo "MISMATCH: $(diff "$work/expected.txt" "$work/scanned.txt" | grep -c '^<') rows differ" >&2
    diff "$work/expected.txt" "$work/scanned.txt" | head >&2
    exit 1
  fi
  if (cd "$work/ours" && ls | xargs pngcheck -q); then
    echo "- pngcheck finds no error in any of them"
  else
    echo "pngcheck rejects outputs of ours" >&2
    exit 1
  fi
}
batch "EAN-13 PNGs at 300 dpi" "$work/ean.txt" "--type EAN_13 --dpi 300" "-b EANX --scale 2" EAN-13
batch "20-character Code 128 PNGs at 600 dpi" "$work/code128.txt" "--type CODE128_B --dpi 600" \
  "-b CODE128B --scale 4" Code128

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
echo "== load $(cut -d' ' -f1-3 /proc/loadavg) at the end"
