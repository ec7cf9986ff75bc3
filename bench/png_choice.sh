#!/usr/bin/env bash
# The PNG writer's choices side by side, from bench/png_bench.cpp: for every grey depth,
# row filter and compressor, the bytes and the time of all 18 pictures together (EAN-13,
# Code 128 and GS1-128, with and without text, at 300, 600 and 1200 dpi; the pictures
# without text take one bit whatever the depth), and for each picture the old writer
# (8 bits, "up", our run writer), the chosen settings and the smallest file.
# Usage: bench/png_choice.sh [BUILD_DIR] [REPETITIONS]; times are medians of the
# repetitions (3 unless given), CPU time of one call, output allocation included.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
repetitions=${2:-3}
bench=$build/bench/mervane_bench
[ -x "$bench" ] || { echo "png_choice.sh: $bench is missing (configure with -DMERVANE_BENCH=ON)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "== machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) at the start"
QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter='^Png/' --benchmark_min_time=0.05 \
  --benchmark_repetitions="$repetitions" --benchmark_format=json >"$work/png.json" 2>/dev/null
echo "== load $(cut -d' ' -f1-3 /proc/loadavg) at the end"
python3 - "$work/png.json" <<'PY'
import json, statistics, sys
from collections import defaultdict

runs = defaultdict(list)
bytes_of = {}
pixels_of = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "aggregate":
        continue
    name = b["run_name"] if "run_name" in b else b["name"]
    runs[name].append(b["cpu_time"] / 1000)  # µs
    bytes_of[name] = b["bytes"]
    pixels_of[name] = b["pixels"]
time_of = {name: statistics.median(times) for name, times in runs.items()}

pictures = sorted({name.rsplit("/", 1)[0] if name.endswith("/chosen") else "/".join(name.split("/")[:-3])
                   for name in time_of})
text = [p for p in pictures if "/text/" in p]
bars = [p for p in pictures if "/bars/" in p]

# Every choice over all pictures: the text pictures at its depth, the others in one bit.
choices = sorted({name[len(p) + 1:] for p in text for name in time_of if name.startswith(p + "/")} - {"chosen"})
rows = []
for choice in choices:
    depth, rest = choice.split("/", 1)
    names = [f"{p}/{choice}" for p in text] + [f"{p}/1bit/{rest}" for p in bars]
    if not all(n in time_of for n in names):
        continue
    rows.append((choice, sum(bytes_of[n] for n in names), sum(time_of[n] for n in names),
                 bytes_of[f"Png/EAN_13/text/300dpi/{choice}"], bytes_of[f"Png/EAN_13/bars/300dpi/1bit/{rest}"]))
chosen = [f"{p}/chosen" for p in pictures]
chosen_row = ("chosen (TPngSettings{})", sum(bytes_of[n] for n in chosen), sum(time_of[n] for n in chosen),
              bytes_of["Png/EAN_13/text/300dpi/chosen"], bytes_of["Png/EAN_13/bars/300dpi/chosen"])
print("\n## every choice, all 18 pictures together (sorted by bytes)\n")
print("| depth/filter/compressor | bytes | time (µs) | EAN-13 300 dpi text (B) | without text (B) |")
print("|---|---|---|---|---|")
for row in [chosen_row] + sorted(rows, key=lambda r: r[1]):
    print(f"| {row[0]} | {row[1]:,.0f} | {row[2]:,.0f} | {row[3]:,.0f} | {row[4]:,.0f} |")

print("\n## each picture: the old writer, the chosen settings, the smallest file\n")
print("| picture | pixels | old: bytes | old: µs | chosen: bytes | chosen: µs | smallest: choice | bytes | µs |")
print("|---|---|---|---|---|---|---|---|---|")
for p in pictures:
    old = f"{p}/8bit/up/runs" if p in text else f"{p}/1bit/up/runs"
    mine = [n for n in time_of if n.startswith(p + "/") and not n.endswith("/chosen")]
    best = min(mine, key=lambda n: (bytes_of[n], time_of[n]))
    print(f"| {p[4:]} | {pixels_of[p + '/chosen']:,.0f} | {bytes_of[old]:,.0f} | {time_of[old]:,.0f} | "
          f"{bytes_of[p + '/chosen']:,.0f} | {time_of[p + '/chosen']:,.0f} | {best[len(p) + 1:]} | "
          f"{bytes_of[best]:,.0f} | {time_of[best]:,.0f} |")
PY
