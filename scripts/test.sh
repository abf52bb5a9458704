#!/usr/bin/env bash
# Installs what is missing, builds everything, fuzzes the map reader, the
# map view reader, apply's sheet reader and maptool's number reading for a
# bounded time each, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
export QT_QPA_PLATFORM=offscreen
ctest --preset default
