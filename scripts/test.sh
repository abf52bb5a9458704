#!/usr/bin/env bash
# Installs what is missing, checks that the programs' sources compile for
# Windows, builds everything, fuzzes the map reader, the
# map view reader, apply's sheet reader and maptool's number reading for a
# bounded time each, and runs every test; then builds everything again with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test again
# under them (the test preset sets their options and the leak suppressions).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-windows.sh
bash scripts/build.sh
bash scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
export QT_QPA_PLATFORM=offscreen
ctest --preset default
bash scripts/build.sh sanitize
ctest --preset sanitize
