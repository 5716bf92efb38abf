#!/usr/bin/env bash
# The composer's benchmark and its trial on the benchmark puzzles.
#   1. `make` of 7-digit-divisor, 9-digit-quotient divisions (one fixed, five planted from seeds):
#      the seconds, the solves, the written digits before and after; each must take under 5 s.
#   2. The large sizes: `random` of 10- to 14-digit divisors by quotients as long (seeds 1 to 5),
#      and `make` of 14-digit by 14-digit divisions (one fixed, five planted); a 14 x 14 `random`
#      must take under 5 s, a 14 x 14 `make` under 2 s.
#   3. Every benchmark puzzle (bench/puzzles) and examples/example-105.txt: its solutions and
#      written digits (the remainder aside); for those with one solution the digits its minimal
#      puzzle keeps; and the digits of the puzzle made from its (first) solution's division.
# Usage: bench/compose.sh [--build DIR]   (default build/release, built first when it lacks the tools)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release
while (($#)); do
  case "$1" in
    --build) bin=$2; shift 2 ;;
    *) echo "usage: bench/compose.sh [--build DIR]" >&2; exit 64 ;;
  esac
done
if [ ! -x "$bin/morvane-compose" ] || [ ! -x "$bin/morvane-solve" ]; then
  scripts/setup.sh release >/dev/null
  bin=build/release
fi
compose=$bin/morvane-compose
solve=$bin/morvane-solve

# A number field of a one-line JSON object.
json_number() { sed -nE "s/.*\"$1\":\"?([0-9.]+)\"?.*/\1/p"; }
# The written digits of a problem file: its data lines less the condition and the remainder.
written_digits() {
  tr -d '\r' < "$1" | awk '
    /^<!--comment$/ { block = 1; next }
    /^comment-->$/ { block = 0; next }
    block || /^$/ || /^#/ || /^<!--JOUKEN=/ { next }
    { lines[n++] = $0 }
    END { for (i = 0; i < n - 1; ++i) { s = lines[i]; gsub(/[^0-9]/, "", s); total += length(s) }
          print total + 0 }'
}

echo "make of 7-digit-divisor, 9-digit-quotient divisions (limit 5 s each)"
printf '%-34s %8s %7s %8s %7s\n' division seconds solves written kept
slow=0
limit=5  # seconds a make may take
report_make() {
  local label=$1 json=$2
  local seconds solves before after
  seconds=$(json_number seconds <<< "$json")
  solves=$(json_number solves <<< "$json")
  before=$(json_number written_before <<< "$json")
  after=$(json_number written_after <<< "$json")
  printf '%-34s %8s %7s %8s %7s\n' "$label" "$seconds" "$solves" "$before" "$after"
  if awk -v s="$seconds" -v limit="$limit" 'BEGIN { exit !(s >= limit) }'; then slow=1; fi
}
report_make "1219326285200432 / 9876543" "$("$compose" make 1219326285200432 9876543 --json)"
for seed in 1 2 3 4 5; do
  json=$("$compose" random --divisor-digits 7 --quotient-digits 9 --seed "$seed" --json)
  divisor=$(json_number divisor <<< "${json#*\"solution\":}")
  dividend=$(json_number dividend <<< "${json#*\"solution\":}")
  report_make "$dividend / $divisor" "$json"
done

echo
echo "random of D-digit divisors by D-digit quotients, seeds 1 to 5 (14 x 14: limit 5 s each)"
printf '%-6s %5s %8s %7s %8s\n' size seed seconds solves written
for size in 10 11 12 13 14; do
  for seed in 1 2 3 4 5; do
    json=$("$compose" random --divisor-digits "$size" --quotient-digits "$size" --seed "$seed" --json)
    seconds=$(json_number seconds <<< "$json")
    printf '%-6s %5s %8s %7s %8s\n' "${size}x$size" "$seed" "$seconds" \
      "$(json_number solves <<< "$json")" "$(json_number written_after <<< "$json")"
    if ((size == 14)) && awk -v s="$seconds" 'BEGIN { exit !(s >= 5) }'; then slow=1; fi
  done
done

echo
echo "make of 14-digit-divisor, 14-digit-quotient divisions (limit 2 s each)"
printf '%-34s %8s %7s %8s %7s\n' division seconds solves written kept
limit=2
report_make "5737543785385731571378880122 / 73549305696241" \
  "$("$compose" make 5737543785385731571378880122 73549305696241 --json)"
for seed in 1 2 3 4 5; do
  json=$("$compose" random --divisor-digits 14 --quotient-digits 14 --seed "$seed" --json)
  divisor=$(json_number divisor <<< "${json#*\"solution\":}")
  dividend=$(json_number dividend <<< "${json#*\"solution\":}")
  report_make "$dividend / $divisor" "$("$compose" make "$dividend" "$divisor" --json)"
done

echo
echo "The benchmark puzzles: written digits of the puzzle, of its minimal puzzle, of the puzzle made"
echo "from its division"
printf '%-22s %9s %8s %8s %8s %10s %8s %8s\n' file solutions written minimal seconds division made seconds
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for file in bench/puzzles/*.txt examples/example-105.txt; do
  solved=$("$solve" --json --fixed-clock x "$file")
  count=$(json_number count <<< "$solved")
  first=${solved#*\"solutions\":\[}
  first=${first%%\}*}
  divisor=$(json_number divisor <<< "$first")
  dividend=$(json_number dividend <<< "$first")
  minimal=- minimal_s=-
  if [ "$count" = 1 ]; then
    json=$("$compose" minimize "$file" --json)
    minimal=$(json_number written_after <<< "$json")
    minimal_s=$(json_number seconds <<< "$json")
  fi
  made=$("$compose" make "$dividend" "$divisor" --json)
  printf '%-22s %9s %8s %8s %8s %10s %8s %8s\n' "$(basename "$file")" "$count" \
    "$(written_digits "$file")" "$minimal" "$minimal_s" "$(json_number written_before <<< "$made")" \
    "$(json_number written_after <<< "$made")" "$(json_number seconds <<< "$made")"
done
if ((slow)); then
  echo "compose.sh: a make or a 14 x 14 random took longer than its limit" >&2
  exit 1
fi
