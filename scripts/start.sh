#!/usr/bin/env bash
# Sets up the machine, builds the release build, and opens the Morvane window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
Morvane is built, but there is no display to open its window on (DISPLAY is not set).
On a desktop, run this command again there. Without one:
  - solve a puzzle file in this terminal:
      build/release/morvane-solve examples/example-105.txt
  - or open the window on a virtual display:
      xvfb-run -a build/release/app/morvane
MSG
  exit 2
fi
exec build/release/app/morvane "$@"
