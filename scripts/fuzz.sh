#!/usr/bin/env bash
# Builds the fuzz target with clang's sanitizers and runs it from the seed
# corpus for the given number of seconds (default 60). A crash fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r fuzz/corpus/. "$work/"
build-fuzz/fuzz/map_reader_fuzzer -max_total_time="$seconds" -max_len=8192 \
  -rss_limit_mb=2048 "$work"
