// Opening a map of 100,000 spawns into the spawn layer (read, placed under a
// view, indexed) against the core read of the same map, measured in the
// same run. A forked fresh process shows the peak memory of the layer with
// the map open against the size of the core table it holds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_support.h"
#include "bench/support/core_read.h"
#include "bench/support/large_map.h"
#include "bench/support/peak_memory.h"
#include "coord_finder/spawn_layer/spawn_layer.h"
#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/testing/map_builder.h"

namespace {

using bench::Fail;

constexpr int kSpawnCount = 100000;
constexpr std::int64_t kMapSize = std::int64_t{16} << 20;
const coord_finder::MapView kView{"Bench", "b.png", "4000",
                                  "3000",  "2000",  "1500"};

std::string g_map;

void BM_CoreRead(benchmark::State& state) { bench::CoreReads(state, g_map); }

void BM_LayerOpen(benchmark::State& state) {
  coord_finder::SpawnLayer layer;
  layer.SetView(kView, QLocale::c());
  // Opened into an empty layer and closed again, as the core read fills an
  // empty table that goes at the end of each run.
  for (auto _ : state) {
    if (layer.Open(g_map)) Fail("layer open");
    benchmark::DoNotOptimize(layer);
    layer.Close();
  }
}

// What painting and the pointer ask of the layer: the spawns in the window
// at fit (all of them) and after 20 zoom-ins, and the nearest under the
// pointer. For the window's paint benchmarks to set against their floors.
constexpr double kFitWidth = 7000.0 / 15;       // pixels
constexpr double kZoomed = kFitWidth * 6.7275;  // 1.1 to the 20th
const QSizeF kWindow(kFitWidth, kFitWidth * 0.75);

void BM_SpawnsIn(benchmark::State& state) {
  coord_finder::SpawnLayer layer;
  layer.SetView(kView, QLocale::c());
  if (layer.Open(g_map)) Fail("layer open");
  const double width = state.range(0) == 0 ? kFitWidth : kZoomed;
  const QSizeF picture(width, width * 0.75);
  // The window over the picture's centre.
  const QRectF area(QPointF((width - kWindow.width()) / 2,
                            (picture.height() - kWindow.height()) / 2),
                    kWindow);
  std::vector<int> found;
  for (auto _ : state) {
    layer.SpawnsIn(area, picture, found);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["spawns"] = static_cast<double>(found.size());
}

void BM_SpawnNear(benchmark::State& state) {
  coord_finder::SpawnLayer layer;
  layer.SetView(kView, QLocale::c());
  if (layer.Open(g_map)) Fail("layer open");
  const QSizeF picture(kFitWidth, kFitWidth * 0.75);
  double x = 0;
  for (auto _ : state) {
    x = x > kFitWidth ? 0 : x + 0.37;
    benchmark::DoNotOptimize(layer.SpawnNear(QPointF(x, x * 0.75), picture, 4));
  }
}

BENCHMARK(BM_CoreRead)->Apply(bench::RepeatedAtFastest);
BENCHMARK(BM_LayerOpen)->Apply(bench::RepeatedAtFastest);
BENCHMARK(BM_SpawnsIn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnNear)->Unit(benchmark::kMicrosecond);

// Keeps the processor time of each run too: on a machine shared with other
// work the wall time of the same run varies far more.
class CpuRecordingReporter : public bench::RecordingReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    RecordingReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (!run.error_occurred && run.iterations > 0) {
        cpu_seconds[run.benchmark_name()] =
            run.cpu_accumulated_time / static_cast<double>(run.iterations);
      }
    }
  }

  std::map<std::string, double> cpu_seconds;
};

// In the peak run: the peak resident size before and after opening the map
// into a layer under a view, in KiB, and the core table's size in bytes.
int OpenForPeak(const std::string& path) {
  coord_finder::SpawnLayer layer;
  layer.SetView(kView, QLocale::c());
  const std::int64_t before = bench::PeakKib();
  if (layer.Open(path)) return 1;
  const std::int64_t after = bench::PeakKib();
  const tarnwell::SpawnTable& table = layer.Table();
  const std::size_t table_bytes =
      table.MapImage.capacity() +
      (table.Spawns.capacity() + table.LoadedSpawns.capacity()) *
          sizeof(tarnwell::SpawnPoint);
  std::printf("%lld %lld %zu\n", static_cast<long long>(before),
              static_cast<long long>(after), table_bytes);
  return 0;
}

void ReportPeak(const char* self) {
  const std::vector<long long> peak = bench::RunForPeak(self, g_map, 3);
  const long long before = peak[0];
  const long long after = peak[1];
  const long long table_bytes = peak[2];
  const double growth_mib = static_cast<double>(after - before) / 1024.0;
  const double table_mib = static_cast<double>(table_bytes) / (1 << 20);
  std::printf(
      "peak memory of the layer with %d spawns open: +%.1f MiB for a core "
      "table of %.1f MiB: table + %.1f MiB (target <= table + 16 MiB)\n",
      kSpawnCount, growth_mib, table_mib, growth_mib - table_mib);
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::string map = bench::PeakRunMap(argc, argv); !map.empty()) {
    return OpenForPeak(map);
  }
  const std::filesystem::path dir = bench::MakeTempFolder("spawn_layer_bench");
  g_map = (dir / "large.map").string();

  std::vector<tarnwell::testing::Spawn> spawns =
      bench::SpreadSpawns(kSpawnCount);
  bench::WriteLargeMap(g_map, std::move(spawns), kMapSize);

  benchmark::Initialize(&argc, argv);
  CpuRecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto& s = reporter.seconds;
  const std::string open = "BM_LayerOpen/repeats:5_min";
  const std::string read = "BM_CoreRead/repeats:5_min";
  if (s.count(open) && s.count(read)) {
    std::printf(
        "layer open / core read: %.2fx (target <= 1.2x); in processor "
        "time %.2fx\n",
        s[open] / s[read],
        reporter.cpu_seconds[open] / reporter.cpu_seconds[read]);
  }
  ReportPeak(argv[0]);
  std::filesystem::remove_all(dir);
  return 0;
}
