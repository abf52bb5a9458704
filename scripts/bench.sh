#!/usr/bin/env bash
# Builds and runs the benchmarks; each prints its ratios against the floor it
# measures in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
build/bench/map_file/map_file_bench
build/bench/map_file/map_merge_bench
build/bench/spawn_window/spawn_window_bench
build/bench/spawn_layer/spawn_layer_bench
build/bench/spawn_list/spawn_list_bench
build/bench/viewer/viewer_bench
build/bench/viewer/spawn_paint_bench
build/bench/viewer/pin_drag_bench
build/bench/viewer/map_reload_bench
build/bench/maptool/maptool_bench
build/bench/maptool/maptool_apply_bench
build/bench/startup/startup_bench
