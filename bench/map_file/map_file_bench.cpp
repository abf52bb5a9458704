// Opening and saving a large map, each against the physical floor of the
// same work done plainly (one read, one write), measured in the same run.
// A forked fresh process shows the peak memory of opening.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_support.h"
#include "bench/support/core_read.h"
#include "bench/support/large_map.h"
#include "bench/support/peak_memory.h"
#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/map_writer.h"
#include "spawn_editor/map_file/testing/map_builder.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace {

using bench::Fail;
using bench::PlainRead;

constexpr std::int64_t kMapSize = std::int64_t{64} << 20;
constexpr int kSpawnCount = 2000;
constexpr int kChangedSpawns = 200;

std::string g_map;    // the map that is opened
std::string g_saved;  // where saves go
std::string g_plain;  // where plain writes go

void PlainWrite(const std::string& path, const std::vector<std::uint8_t>& bytes,
                bool is_synced) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) Fail("open " + path);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put <= 0) Fail("write " + path);
    done += static_cast<std::size_t>(put);
  }
  if (is_synced && ::fsync(fd) != 0) Fail("fsync " + path);
  ::close(fd);
}

void BM_PlainRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlainRead(g_map));
}

void BM_Open(benchmark::State& state) { bench::CoreReads(state, g_map); }

void BM_PlainWrite(benchmark::State& state) {
  const auto bytes = PlainRead(g_map);
  const bool is_synced = state.range(0) != 0;
  for (auto _ : state) PlainWrite(g_plain, bytes, is_synced);
}

void BM_Save(benchmark::State& state) {
  tarnwell::SpawnTable table;
  std::vector<std::string> list;
  tarnwell::ReadSpawnTable(g_map, list, table);
  toolkit::ScriptedDialogs dialogs("Tarnwick");
  double shift = 0;
  for (auto _ : state) {
    shift += 0.25;
    for (int k = 0; k < kChangedSpawns; ++k) {
      table.Spawns[static_cast<std::size_t>(k) * 10].x = 100.5 + shift + k;
    }
    if (!tarnwell::SaveSpawnTable(table, g_saved, dialogs).saved()) {
      Fail("save");
    }
  }
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// In the peak run: open the map once and print the peak resident size
// before and after, in KiB.
int OpenForPeak(const std::string& path) {
  const std::int64_t before = bench::PeakKib();
  tarnwell::SpawnTable table;
  std::vector<std::string> list;
  tarnwell::ReadSpawnTable(path, list, table);
  std::printf("%lld %lld\n", static_cast<long long>(before),
              static_cast<long long>(bench::PeakKib()));
  return 0;
}

void ReportPeak(const char* self) {
  const std::vector<long long> peak = bench::RunForPeak(self, g_map, 2);
  const long long before = peak[0];
  const long long after = peak[1];
  const double mib = 1024.0;
  const double file_mib = static_cast<double>(kMapSize) / (1 << 20);
  std::printf(
      "peak memory of opening: %.1f MiB (%.1f MiB before opening) for a "
      "%.1f MiB file: file size + %.1f MiB (target <= + 40 MiB)\n",
      after / mib, before / mib, file_mib, after / mib - file_mib);
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::string map = bench::PeakRunMap(argc, argv); !map.empty()) {
    return OpenForPeak(map);
  }
  const std::filesystem::path dir = bench::MakeTempFolder("map_file_bench");
  g_map = (dir / "large.map").string();
  g_saved = (dir / "saved.map").string();
  g_plain = (dir / "plain.map").string();

  std::vector<tarnwell::testing::Spawn> spawns;
  for (int k = 0; k < kSpawnCount; ++k) {
    const float f = static_cast<float>(k);
    spawns.push_back({f * 1.5f - 700, 12.3456f + f, -0.001f * f});
  }
  bench::WriteLargeMap(g_map, std::move(spawns), kMapSize);

  benchmark::Initialize(&argc, argv);
  bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto& s = reporter.seconds;
  if (s.count("BM_Open") && s.count("BM_PlainRead")) {
    std::printf("open / plain read: %.2fx (target <= 1.2x)\n",
                s["BM_Open"] / s["BM_PlainRead"]);
  }
  // A save is done only once its bytes are on the disk, so its floor is a
  // plain write synced to disk; the unsynced write is shown for scale.
  if (s.count("BM_Save") && s.count("BM_PlainWrite/1")) {
    std::printf("save / plain write with fsync: %.2fx (target <= 1.5x)\n",
                s["BM_Save"] / s["BM_PlainWrite/1"]);
  }
  if (s.count("BM_Save") && s.count("BM_PlainWrite/0")) {
    std::printf("save / plain write without fsync: %.2fx\n",
                s["BM_Save"] / s["BM_PlainWrite/0"]);
  }
  ReportPeak(argv[0]);
  std::filesystem::remove_all(dir);
  return 0;
}
