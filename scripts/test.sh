#!/usr/bin/env bash
# Sets up the machine, builds the release and the sanitizer builds, and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release dev
status=0
ctest --preset release || status=1
ctest --preset dev || status=1
exit "$status"
