#!/usr/bin/env bash
# Installs what is missing, builds, and starts both programs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: set DISPLAY (or run under xvfb-run) to see the windows." >&2
  exit 1
fi
build/spawn_editor/Tarnwell &
build/coord_finder/Ostrav &
wait
