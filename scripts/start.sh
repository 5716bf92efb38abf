#!/usr/bin/env bash
# Sets up the machine, builds the release build, and solves the example puzzle in a terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
exec build/release/morvane-solve examples/example-105.txt "$@"
