#!/usr/bin/env bash
# A batch of ROWS (10,000 unless given) QR Code PNGs, each a different 70-character GS1
# Digital Link URI at level M, mervane-cli against zint --batch on the same rows, measured
# in one run by hyperfine: the same picture on both sides, 2 pixels a module with the
# 4-module quiet zone, 1-bit PNG. Every output of ours is scanned back by ZXingReader and
# compared with its row. Usage: bench/compare_zint_qr.sh [BUILD_DIR] [ROWS]. Needs zint,
# hyperfine and ZXingReader (scripts/setup installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rows=${2:-10000}
cli=$build/tools/mervane-cli
for tool in zint hyperfine ZXingReader "$cli"; do
  command -v "$tool" >/dev/null || { echo "compare_zint_qr.sh: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# mervane-cli batch without --jobs: one worker per core, at most four.
default_jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))

echo "== machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg), $(zint --version | head -1)"

# Distinct URIs of 70 characters: a GTIN with its check digit, batch, serial and expiry,
# as the Digital Link builder writes them.
python3 - "$rows" >"$work/rows.txt" <<'PY'
import random, string, sys
random.seed(2027)
letters = string.ascii_letters + string.digits
seen = set()
while len(seen) < int(sys.argv[1]):
    digits = ''.join(random.choice(string.digits) for _ in range(13))
    total = sum(int(d) * (3 if i % 2 == 0 else 1) for i, d in enumerate(digits))
    gtin = digits + str((10 - total % 10) % 10)
    batch = ''.join(random.choice(letters) for _ in range(8))
    serial = ''.join(random.choice(letters) for _ in range(8))
    date = f"{random.randint(27, 36)}0{random.randint(1, 9)}{random.randint(10, 27)}"
    uri = f"https://id.gs1.org/01/{gtin}/10/{batch}/21/{serial}?17={date}"
    assert len(uri) == 70
    if uri not in seen:
        seen.add(uri)
        print(uri)
PY

ours="$cli batch $work/rows.txt --type QR --ecc M --dpi 254 --x-dim 0.2 --snap --output $work/ours/{row}.png"
mkdir -p "$work/ours" "$work/zint"
hyperfine -N --warmup 1 --runs 5 --export-markdown "$work/batch.md" --export-json "$work/batch.json" \
  --prepare "sh -c 'rm -rf $work/ours $work/zint && mkdir -p $work/ours $work/zint'" \
  -n "mervane-cli batch (default, $default_jobs jobs)" "$ours" \
  -n "mervane-cli batch (2 jobs)" "$ours --jobs 2" \
  -n "mervane-cli batch (1 job)" "$ours --jobs 1" \
  -n "zint --batch" "sh -c 'cd $work/zint && zint -b QRCODE --secure=2 --quietzones --batch -i $work/rows.txt --filetype=png'" >/dev/null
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
awk '{ print NR " " $0 }' "$work/rows.txt" >"$work/expected.txt"
(cd "$work/ours" && ls | sort -n | xargs ZXingReader -1 -format QRCode -fast) |
  sed -E 's/^([0-9]+)\.png +QRCode +"(.*)"$/\1 \2/' | sort -n >"$work/scanned.txt"
if diff -q "$work/expected.txt" "$work/scanned.txt" >/dev/null; then
  echo "all $rows outputs scan back to their rows"
else
  echo "MISMATCH: $(diff "$work/expected.txt" "$work/scanned.txt" | grep -c '^<') rows differ" >&2
  diff "$work/expected.txt" "$work/scanned.txt" | head >&2
  exit 1
fi
echo "-- one file: ours $(file -b "$work/ours/1.png"), zint $(file -b "$(ls "$work"/zint/* | head -1)")"
