/*
 * Times the core map read into a fresh table and list on each iteration, as the floor for window
 * and layer benchmarks.
 */
#include "bench/support/core_read.h"

#include <vector>

#include "spawn_editor/map_file/map_reader.h"

namespace bench {

void CoreReads(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    tarnwell::SpawnTable table;
    std::vector<std::string> list;
    tarnwell::ReadSpawnTable(path, list, table);
    benchmark::DoNotOptimize(table);
  }
}

}  // namespace bench
