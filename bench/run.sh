#!/usr/bin/env bash
# Times the solve of every benchmark puzzle with the fast search and with the backward search
# (the search exactly as the layout defines it), and regenerates the puzzles first if asked.
# Usage: bench/run.sh [--regenerate] [extra morvane-solve options, e.g. --threads 1]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
if [ "${1:-}" = "--regenerate" ]; then
  shift
  rm -rf bench/puzzles
  build/release/morvane-bench-gen bench/puzzles
fi
exec build/release/morvane-solve --bench --compare --max-seconds 300 "$@" bench/puzzles/*.txt
