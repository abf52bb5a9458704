// Merging another program's version of a large map with this program's,
// against opening that map, measured in the same run: a 64 MiB map of
// 100,000 spawns, mine with 200 spawns moved, theirs with 200 others and a
// run of other bytes changed, and 5 coordinates changed on both sides.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_support.h"
#include "bench/support/core_read.h"
#include "bench/support/large_map.h"
#include "spawn_editor/map_file/map_merge.h"
#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/spawn_bytes.h"
#include "spawn_editor/map_file/testing/map_builder.h"

namespace {

using bench::Fail;

constexpr std::int64_t kMapSize = std::int64_t{64} << 20;
constexpr int kSpawnCount = 100000;
constexpr int kChangedSpawns = 200;
constexpr int kConflicts = 5;

std::string g_map;     // the map as opened
std::string g_theirs;  // the other program's save of it
std::vector<std::uint8_t> g_base;
std::vector<std::uint8_t> g_mine;
std::vector<std::uint8_t> g_theirs_bytes;

void BM_Open(benchmark::State& state) { bench::CoreReads(state, g_map); }

// The three already in memory.
void BM_Merge(benchmark::State& state) {
  for (auto _ : state) {
    tarnwell::MapMerge merge =
        tarnwell::MergeMaps(g_base, g_mine, g_theirs_bytes);
    if (merge.coordinate_conflicts.size() != kConflicts) Fail("merge");
    benchmark::DoNotOptimize(merge);
  }
}

// As a program that has the map as opened and its own changes in memory
// meets another program's save: theirs read from the disk, then merged.
void BM_ReadTheirsAndMerge(benchmark::State& state) {
  for (auto _ : state) {
    tarnwell::SpawnTable theirs;
    tarnwell::LoadMapImage(g_theirs, theirs);
    tarnwell::MapMerge merge =
        tarnwell::MergeMaps(g_base, g_mine, theirs.MapImage);
    if (merge.coordinate_conflicts.size() != kConflicts) Fail("merge");
    benchmark::DoNotOptimize(merge);
  }
}

BENCHMARK(BM_Open)->Apply(bench::RepeatedAtFastest);
BENCHMARK(BM_Merge)->Apply(bench::RepeatedAtFastest);
BENCHMARK(BM_ReadTheirsAndMerge)->Apply(bench::RepeatedAtFastest);

void Put(std::vector<std::uint8_t>& image, std::int64_t offset, float value) {
  tarnwell::testing::PutFloat(image, offset, value);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = bench::MakeTempFolder("map_merge_bench");
  g_map = (dir / "large.map").string();
  g_theirs = (dir / "theirs.map").string();
  std::vector<tarnwell::testing::Spawn> spawns =
      bench::SpreadSpawns(kSpawnCount);
  bench::WriteLargeMap(g_map, std::move(spawns), kMapSize);
  g_base = bench::PlainRead(g_map);
  const tarnwell::SpawnLayout layout = tarnwell::ReadSpawnLayout(g_base);
  const auto At = [&](int k, std::size_t axis) {
    return tarnwell::CoordinateOffset(layout.SpawnTableOffset,
                                      static_cast<std::size_t>(k), axis);
  };
  g_mine = g_base;
  g_theirs_bytes = g_base;
  // Spread over the whole table, so that no block is skipped for being far
  // from the rest.
  const int step = kSpawnCount / (2 * kChangedSpawns);
  for (int i = 0; i < kChangedSpawns; ++i) {
    Put(g_mine, At(2 * i * step, 0), 1.5f + static_cast<float>(i));
    Put(g_theirs_bytes, At((2 * i + 1) * step, 2), -3.25f);
  }
  for (int i = 0; i < kConflicts; ++i) {
    Put(g_mine, At(7 + i, 1), 11);
    Put(g_theirs_bytes, At(7 + i, 1), 22);
  }
  // A run of other bytes, as a picture tag's edit.
  for (std::int64_t i = 0; i < 4096; ++i) {
    g_theirs_bytes[static_cast<std::size_t>(kMapSize / 2 + i)] ^= 0x5A;
  }
  tarnwell::testing::WriteBytes(g_theirs, g_theirs_bytes);

  benchmark::Initialize(&argc, argv);
  bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto& s = reporter.seconds;
  const std::string open = "BM_Open/repeats:5_min";
  const std::string merge = "BM_Merge/repeats:5_min";
  const std::string read_merge = "BM_ReadTheirsAndMerge/repeats:5_min";
  if (s.count(merge) && s.count(open)) {
    std::printf(
        "merge of a 64 MiB map of %d spawns / opening it: %.2fx (target <= "
        "1.5x)\n",
        kSpawnCount, s[merge] / s[open]);
  }
  if (s.count(read_merge) && s.count(open)) {
    std::printf(
        "reading theirs from the disk and merging / opening it: %.2fx\n",
        s[read_merge] / s[open]);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
