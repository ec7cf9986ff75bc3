#!/usr/bin/env bash
# Medians and spread of keystroke_probe's samples per program, and the ratio of the first
# program's median to the second's:
#   bench/keystroke/summary.sh keystroke.csv
set -euo pipefail
csv=$1
programs=$(awk -F, 'NR > 1 && !seen[$1]++ { print $1 }' "$csv")

# One program's figures: keys, keys whose region never repainted, p10 / median / p90 of key
# to the region's last damage, the median to the first damage, keys with one repaint, the
# median processor time of a key (all of the process's threads; "-" where unknown).
figures() {
  awk -F, -v name="$1" 'NR > 1 && $1 == name {
      n++
      if ($4 < 0) { lost++; next }
      last[++kept] = $4 / 1000; first[kept] = $3 / 1000
      if ($5 == 1) single++
      if (NF >= 6 && $6 >= 0) cpu[++cpus] = $6 / 1000
    }
    function sort(a, count,   i, j, t) {
      for (i = 2; i <= count; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    }
    function at(a, count, q) { return a[int((count - 1) * q + 0.5) + 1] }
    END {
      if (kept == 0) { printf "%s 0 %d - - - - 0 -\n", name, lost; exit }
      sort(last, kept); sort(first, kept); sort(cpu, cpus)
      printf "%s %d %d %.3f %.3f %.3f %.3f %d %s\n", name, n, lost + 0, at(last, kept, 0.1), at(last, kept, 0.5),
        at(last, kept, 0.9), at(first, kept, 0.5), single + 0, cpus ? sprintf("%.3f", at(cpu, cpus, 0.5)) : "-"
    }' "$csv"
}

printf "%-10s %6s %5s %9s %9s %9s %11s %12s %9s\n" program keys lost "p10 ms" "median" "p90 ms" "first dmg" "one repaint" "cpu ms"
medians=()
for program in $programs; do
  read -r name keys lost p10 median p90 first single cpu < <(figures "$program")
  printf "%-10s %6s %5s %9s %9s %9s %11s %12s %9s\n" "$name" "$keys" "$lost" "$p10" "$median" "$p90" "$first" "$single" "$cpu"
  medians+=("$median")
done
if [ ${#medians[@]} -ge 2 ]; then
  awk -v a="${medians[0]}" -v b="${medians[1]}" 'BEGIN { if (b > 0) printf "ratio of medians: %.2fx\n", a / b }'
fi
