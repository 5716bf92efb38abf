#!/usr/bin/env bash
# Sets up the machine, builds the release and the sanitizer builds, and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release dev fuzz
status=0
# The fuzz targets on a fixed set of generated inputs (seconds), so that they keep building and
# keep passing; the inputs that once failed are replayed by the test suites below.
fuzz/run.sh runs=20000 || status=1
ctest --preset release || status=1
ctest --preset dev || status=1
exit "$status"
