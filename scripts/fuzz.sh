#!/usr/bin/env bash
# Builds the fuzz targets with clang's sanitizers and runs each from its seed
# corpus for the given number of seconds (default 60 each): the map reader,
# the map view file reader, the spawn layer's placing, finding and moving of
# a map's spawns under a view, apply's sheet reader, then maptool's number,
# point and spawn texts. A crash fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir "$work/map" "$work/mvf" "$work/layer" "$work/sheet" "$work/number"
cp -r fuzz/corpus/. "$work/map/"
build-fuzz/fuzz/map_reader_fuzzer -max_total_time="$seconds" -max_len=8192 \
  -rss_limit_mb=2048 "$work/map"

cp -r fuzz/mvf_corpus/. "$work/mvf/"
build-fuzz/fuzz/map_view_fuzzer -max_total_time="$seconds" -max_len=4096 \
  -rss_limit_mb=2048 -dict=fuzz/mvf.dict "$work/mvf"

# Six doubles of a view and a picture size, then a map.
cp -r fuzz/spawn_layer_corpus/. "$work/layer/"
build-fuzz/fuzz/spawn_layer_fuzzer -max_total_time="$seconds" -max_len=8192 \
  -rss_limit_mb=2048 "$work/layer"

cp -r fuzz/sheet_corpus/. "$work/sheet/"
build-fuzz/fuzz/sheet_reader_fuzzer -max_total_time="$seconds" -max_len=4096 \
  -rss_limit_mb=2048 -dict=fuzz/sheet.dict "$work/sheet"

# Short texts: the check's own pattern matcher recurses on long ones.
cp -r fuzz/number_corpus/. "$work/number/"
build-fuzz/fuzz/number_reader_fuzzer -max_total_time="$seconds" -max_len=256 \
  -rss_limit_mb=2048 -dict=fuzz/numbers.dict "$work/number"
