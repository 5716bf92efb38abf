#!/usr/bin/env bash
# The benchmark in one run: for every benchmark puzzle (bench/puzzles, hard ones with few
# solutions), every loose one (bench/loose, thousands to millions of solutions) and every scattered
# one (bench/scattered, a fully hidden divisor and a few digits written through the middle rows):
#   whole s, peak MB   the whole `morvane-solve FILE` process as a user runs it (report printed,
#                      here to /dev/null), with its peak memory
#   search s, hints s  the solve alone (checking stages and search) and the uniqueness hints alone
#   path s             the solving path and its grade alone (morvane-solve --bench --steps)
#   plain s            the plain loop over every divisor the pattern allows (bench/plain_loop.cpp)
#   tight s            the tight loop kept beside the project (../shared/anchors/tight-loop), built
#                      into build/ at run time and timed as a whole process; `-` where it is absent
#   /tight             whole s over tight s: the share of the tight loop's time a user waits
#                      (both timed to the microsecond, the median of three runs under a second)
#   gecode s           MiniZinc with Gecode on a digit-level model, where both are installed
#   backward s         the search exactly as the layout defines it, on one thread
# then the path and grade of the published, graded and example puzzles, the small puzzle's whole
# process (no wait for the clock), and the peak memory of the report and the JSON of the puzzle
# with the most solutions.
# Usage: bench/run.sh [--limit SECONDS] [--regenerate] [--build DIR]
#   SECONDS bounds each peer run (default 120); DIR is an optimised build to time instead of
#   build/release (which is then neither configured nor built here).
set -euo pipefail
cd "$(dirname "$0")/.."
limit=120
regenerate=0
bin=
while (($#)); do
  case "$1" in
    --limit) limit=$2; shift 2 ;;
    --regenerate) regenerate=1; shift ;;
    --build) bin=$2; shift 2 ;;
    *) echo "usage: bench/run.sh [--limit SECONDS] [--regenerate] [--build DIR]" >&2; exit 64 ;;
  esac
done
if [ -z "$bin" ]; then
  scripts/setup.sh release >/dev/null
  bin=build/release
fi
if ! command -v /usr/bin/time >/dev/null; then
  echo "bench/run.sh needs /usr/bin/time (Debian package: time)" >&2
  exit 2
fi

# The tight loop stays outside the project: it is compiled from where it is kept, never copied in.
anchor=../shared/anchors/tight-loop/tight_loop.cpp
tight=
if [ -f "$anchor" ]; then
  mkdir -p build
  if g++ -O2 -march=native -std=c++17 -o build/tight-loop "$anchor"; then tight=build/tight-loop; fi
fi
# Wall seconds are bash's clock read around the process (and the /usr/bin/time that wraps ours and
# the tight loop alike), to the microsecond: /usr/bin/time's own is in hundredths. A process under
# a second is run three times and its median kept, so one slow start does not make the ratio.
# (the runs are all done before the median is taken: nothing else starts while one is timed)
median3() {
  awk -v a="$1" -v b="$2" -v c="$3" 'BEGIN {
    x = a + 0; y = b + 0; z = c + 0
    if ((x <= y && y <= z) || (z <= y && y <= x)) print b
    else if ((y <= x && x <= z) || (z <= x && x <= y)) print a
    else print c }'
}
# seconds of the tight loop's whole process on a file, "> LIMIT" when it ran over, "-" without it
# (and the same, unless over the limit, of one run)
tight_once() {
  local start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o /dev/null timeout "$limit" "$tight" -s "$1" >/dev/null 2>&1 || return 1
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", e - s }'
}
tight_seconds() {
  if [ -z "$tight" ]; then echo -; return; fi
  local first
  first=$(tight_once "$1") || { echo "> $limit"; return; }
  if awk -v t="$first" 'BEGIN { exit !(t >= 1) }'; then echo "$first"; return; fi
  local second third
  second=$(tight_once "$1") || second=$first
  third=$(tight_once "$1") || third=$first
  median3 "$first" "$second" "$third"
}
# a over b with two decimals, "-" when b is not a number
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 > 0 && b ~ /^[0-9.]+$/) printf "%.2f", a / b; else print "-" }'; }
if ((regenerate)); then
  rm -rf bench/puzzles bench/loose
  "$bin/morvane-bench-gen" bench/puzzles
  "$bin/morvane-bench-gen" --loose bench/loose
fi

# seconds and peak MB of a whole process, its output thrown away
whole() {
  local start=$EPOCHREALTIME
  # (under `timeout 0`, which never stops it, as the tight loop runs under its timeout)
  /usr/bin/time -f '%M' -o /tmp/morvane-bench-time timeout 0 "$@" >/dev/null 2>&1 || true
  # (the last line: a status line comes first where the process failed)
  awk -v s="$start" -v e="$EPOCHREALTIME" 'END { printf "%8.3f %8.1f\n", e - s, $1 / 1024 }' \
    /tmp/morvane-bench-time
}
# the same, the median of three runs (by seconds) where the first took under a second
whole_median() {
  local first
  first=$(whole "$@")
  if awk -v line="$first" 'BEGIN { split(line, f, " "); exit !(f[1] >= 1) }'; then
    echo "$first"
    return
  fi
  local second third
  second=$(whole "$@")
  third=$(whole "$@")
  median3 "$first" "$second" "$third"
}
# field N of the line a tool prints for a file (its table row), or "-"
field() { awk -v n="$1" 'NR > 1 { print $n; exit }' || echo -; }

# (The list is read whole first: `grep -q` would end the pipe early and fail it under pipefail.)
gecode_present=0
if command -v minizinc >/dev/null; then
  solvers=$(minizinc --solvers 2>/dev/null || true)
  if [[ "$solvers" == *Gecode* ]] && [ -x bench/gecode.sh ]; then gecode_present=1; fi
fi

printf '%-24s %10s %8s %8s %9s %8s %9s %9s %9s %7s %10s %12s\n' file solutions "whole s" \
  "peak MB" "search s" "hints s" "path s" "plain s" "tight s" /tight "gecode s" "backward s"
for file in bench/puzzles/*.txt bench/loose/*.txt bench/scattered/*.txt; do
  name=$(basename "$file")
  read -r solutions search hints path < <("$bin/morvane-solve" --bench --steps "$file" |
    awk 'NR > 1 { print $2, $3, $5, $6 }')
  read -r whole_s peak < <(whole_median "$bin/morvane-solve" "$file")
  plain=$(timeout "$limit" "$bin/morvane-plain-loop" "$file" | field 3) || plain="> $limit"
  [ -n "$plain" ] || plain="> $limit"
  tight_s=$(tight_seconds "$file")
  gecode=-
  if ((gecode_present)); then
    gecode=$(bench/gecode.sh --limit "$limit" "$file" | awk 'NR > 1 { s = $3; if ($4 ~ /stopped/) s = "> " s; print s; exit }')
  fi
  backward=$("$bin/morvane-solve" --bench --search backward --threads 1 --max-seconds "$limit" "$file" |
    awk 'NR > 1 { s = $3; if ($0 ~ /stopped/) s = "> " s; print s }')
  printf '%-24s %10s %8s %8s %9s %8s %9s %9s %9s %7s %10s %12s\n' "$name" "$solutions" \
    "$whole_s" "$peak" "$search" "$hints" "$path" "$plain" "$tight_s" \
    "$(ratio "$whole_s" "$tight_s")" "$gecode" "$backward"
done

echo
echo "The path and grade of the published, graded and example puzzles (path s within 0.2 s):"
"$bin/morvane-solve" --bench --steps --threads 1 bench/published/*.txt bench/graded/*.txt \
  examples/*.txt tests/data/{letters,problem,search}_example.txt |
  awk 'NR == 1 { printf "%-28s %9s %9s %7s %6s %5s %8s\n", "file", "solutions", "path s", "steps", "splits", "stars", "path"; next }
       { printf "%-28s %9s %9s %7s %6s %5s %8s\n", $1, $2, $6, $7, $8, $9, $10 }'

echo
echo "A small puzzle's whole process (examples/example-105.txt), five runs:"
for _ in 1 2 3 4 5; do whole "$bin/morvane-solve" examples/example-105.txt; done
largest=$(ls bench/loose/L6-*.txt)
echo
echo "Peak memory with the most solutions ($(basename "$largest")): seconds, MB"
printf '  report %s\n' "$(whole "$bin/morvane-solve" "$largest")"
printf '  json   %s\n' "$(whole "$bin/morvane-solve" --json "$largest")"

echo
echo "Letters against their twins with * for every letter (search on one thread, seconds; whole"
echo "process of the letters puzzle against the tight loop on the twin, which has no letters):"
printf '%-28s %10s %10s %10s %12s %8s %8s %9s %7s\n' puzzle solutions letters "twin sols" twin ratio \
  "whole s" "tight s" /tight
for letters in bench/letters/*-letters.txt; do
  twin=${letters%-letters.txt}-stars.txt
  read -r sols ls < <("$bin/morvane-solve" --bench --threads 1 --max-seconds "$limit" "$letters" |
    awk 'NR > 1 { print $2, $3 }')
  read -r tsols ts stopped < <("$bin/morvane-solve" --bench --threads 1 --max-seconds "$limit" "$twin" |
    awk 'NR > 1 { print $2, $3, ($0 ~ /stopped/ ? "(stopped)" : "") }')
  read -r whole_s _ < <(whole_median "$bin/morvane-solve" "$letters")
  tight_s=$(tight_seconds "$twin")
  printf '%-28s %10s %10s %10s %12s %8s %8s %9s %7s\n' "$(basename "${letters%-letters.txt}")" \
    "$sols" "$ls" "$tsols" "$ts$stopped" "$(awk -v a="$ls" -v b="$ts" 'BEGIN { printf "%.2f", a / b }')" \
    "$whole_s" "$tight_s" "$(ratio "$whole_s" "$tight_s")"
done
