#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UBSan) and runs each for the given
# number of seconds (default 60), or for a fixed number of inputs from a fixed seed ("runs=N", the
# same inputs every time: what CI runs), starting from the seed corpus in fuzz/corpus/. New inputs
# go to build/fuzz/corpus/; a crashing input is written to build/fuzz/crashes/ and the run fails.
# Usage: fuzz/run.sh [SECONDS | runs=N] [TARGET...]   (targets: fuzz_solve fuzz_problem_file)
set -euo pipefail
cd "$(dirname "$0")/.."
budget=${1:-60}
shift || true
case "$budget" in
  runs=*) limit=(-runs="${budget#runs=}" -seed=1) ;;
  *) limit=(-max_total_time="$budget") ;;
esac
targets=("$@")
if ((${#targets[@]} == 0)); then targets=(fuzz_solve fuzz_problem_file); fi
scripts/setup.sh fuzz
status=0
for target in "${targets[@]}"; do
  seeds=fuzz/corpus/${target#fuzz_}
  work=build/fuzz/corpus/${target#fuzz_}
  crashes=build/fuzz/crashes/$target
  mkdir -p "$work" "$crashes"
  echo "== $target (${budget})"
  if ! build/fuzz/fuzz/$target "$work" "$seeds" "${limit[@]}" -timeout=30 \
      -rss_limit_mb=4096 -dict="fuzz/${target#fuzz_}.dict" -artifact_prefix="$crashes/" \
      -print_final_stats=1 2>&1 | grep -E '^(#[0-9]+.*(DONE|INITED)|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY|broken:)'; then
    :
  fi
  if compgen -G "$crashes/*" > /dev/null; then
    echo "$target: crashing inputs in $crashes"
    status=1
  fi
done
exit "$status"
