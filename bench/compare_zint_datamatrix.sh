#!/usr/bin/env bash
# A batch of ROWS (10,000 unless given) GS1 DataMatrix PNGs, each a different serial number
# in (01)09520123456788(10)ABC<5 digits>(21)<8 digits>(17)261231, mervane-cli against zint
# --batch on the same rows, measured in one run by hyperfine: the same picture on both sides,
# 2 pixels a module with the 1-module quiet zone, 1-bit PNG. Every output of ours is scanned
# back by ZXingReader and compared with its row. Usage: bench/compare_zint_datamatrix.sh
# [BUILD_DIR] [ROWS] [FOLDER]: the files go into a new folder in FOLDER (the system's
# temporary folder by default; /dev/shm takes the file system's own cost out of both).
# Needs zint, hyperfine and ZXingReader (scripts/setup installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rows=${2:-10000}
cli=$build/tools/mervane-cli
for tool in zint hyperfine ZXingReader "$cli"; do
  command -v "$tool" >/dev/null || { echo "compare_zint_datamatrix.sh: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d ${3:+-p "$3"})
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# mervane-cli batch without --jobs: one worker per core, at most four.
default_jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))

echo "== machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $(zint --version | head -1)"

# Distinct element strings: batch and serial differ from row to row.
# Each row a different serial number drawn from a seeded generator.
python3 - "$rows" >"$work/rows.txt" <<'PY'
import random, sys
generator = random.Random(20270103)
for serial in generator.sample(range(100000000), int(sys.argv[1])):
    print(f"(01)09520123456788(10)ABC{generator.randrange(100000):05d}(21){serial:08d}(17)261231")
PY
echo "-- $(sort -u "$work/rows.txt" | wc -l) distinct rows of $rows"

ours="$cli batch $work/rows.txt --type DATAMATRIX --gs1 --dpi 254 --x-dim 0.2 --snap --output $work/ours/{row}.png"
mkdir -p "$work/ours" "$work/zint"
hyperfine -N --warmup 1 --runs 5 --export-markdown "$work/batch.md" --export-json "$work/batch.json" \
  --prepare "sh -c 'rm -rf $work/ours $work/zint && mkdir -p $work/ours $work/zint'" \
  -n "mervane-cli batch (default, $default_jobs jobs)" "$ours" \
  -n "mervane-cli batch (1 job)" "$ours --jobs 1" \
  -n "zint --batch" "sh -c 'cd $work/zint && zint -b DATAMATRIX --gs1 --gs1parens --square --quietzones --batch -i $work/rows.txt --filetype=png'" >/dev/null
cat "$work/batch.md"
python3 - "$work/batch.json" "$rows" <<'PY'
import json, sys
rows = int(sys.argv[2])
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
for name, result in results.items():
    cpu = result["user"] + result["system"]
    print(f"{name}: median {result['median']:.2f} s, processor time {cpu:.2f} s, {cpu / rows * 1000:.3f} ms a row")
zint = results["zint --batch"]["median"]
for name, result in results.items():
    if name != "zint --batch":
        print(f"{name} / zint --batch (medians): {result['median'] / zint:.2f}x")
PY
$ours 2>/dev/null
echo "-- scanning all $rows outputs of ours back"
# The reader shows the element string without brackets, <GS> where an FNC1 ends a field.
sed -E 's/\(01\)([0-9]+)\(10\)([^(]+)\(21\)([^(]+)\(17\)(.*)/01\110\2<GS>21\3<GS>17\4/' "$work/rows.txt" |
  awk '{ print NR " " $0 }' >"$work/expected.txt"
(cd "$work/ours" && ls | sort -n | xargs ZXingReader -1 -format DataMatrix -fast) |
  sed -E 's/^([0-9]+)\.png +DataMatrix +"(.*)"$/\1 \2/' | sort -n >"$work/scanned.txt"
if diff -q "$work/expected.txt" "$work/scanned.txt" >/dev/null; then
  echo "all $rows outputs scan back to their rows"
else
  echo "MISMATCH: $(diff "$work/expected.txt" "$work/scanned.txt" | grep -c '^<') rows differ" >&2
  diff "$work/expected.txt" "$work/scanned.txt" | head >&2
  exit 1
fi
bytes() { find "$1" -type f -printf '%s\n' | awk '{ total += $1 } END { print total }'; }
echo "-- bytes: ours $(bytes "$work/ours") in $(ls "$work/ours" | wc -l) files, zint $(bytes "$work/zint") in $(ls "$work/zint" | wc -l) files"
echo "-- one file: ours $(file -b "$work/ours/1.png"), zint $(file -b "$(ls "$work"/zint/* | head -1)")"
