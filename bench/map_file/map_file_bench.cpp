// Opening and saving a large map, each against the physical floor of the
// same work done plainly (one read, one write), measured in the same run.
// A forked fresh process shows the peak memory of opening.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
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
constexpr char kPeakFlag[] = "--open-peak";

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

void BM_Open(benchmark::State& state) {
  for (auto _ : state) {
    tarnwell::SpawnTable table;
    std::vector<std::string> list;
    tarnwell::ReadSpawnTable(g_map, list, table);
    benchmark::DoNotOptimize(table);
  }
}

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
    if (!tarnwell::WriteSpawnTable(table, g_saved, dialogs)) Fail("save");
  }
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

std::int64_t PeakKib(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stoll(line.substr(6));
  }
  return -1;
}

// In the child: open the map once and print the peak resident size before
// and after, in KiB.
int OpenForPeak(const std::string& path) {
  const std::int64_t before = PeakKib("VmHWM:");
  tarnwell::SpawnTable table;
  std::vector<std::string> list;
  tarnwell::ReadSpawnTable(path, list, table);
  std::printf("%lld %lld\n", static_cast<long long>(before),
              static_cast<long long>(PeakKib("VmHWM:")));
  return 0;
}

void ReportPeak(const char* self) {
  const std::string command =
      std::string(self) + " " + kPeakFlag + " '" + g_map + "'";
  FILE* child = ::popen(command.c_str(), "r");
  if (child == nullptr) Fail("popen");
  long long before = 0;
  long long after = 0;
  const int got = std::fscanf(child, "%lld %lld", &before, &after);
  ::pclose(child);
  if (got != 2) Fail("peak child");
  const double mib = 1024.0;
  const double file_mib = static_cast<double>(kMapSize) / (1 << 20);
  std::printf(
      "peak memory of opening: %.1f MiB (%.1f MiB before opening) for a "
      "%.1f MiB file: file size + %.1f MiB (target <= + 40 MiB)\n",
      after / mib, before / mib, file_mib, after / mib - file_mib);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == kPeakFlag) {
    return OpenForPeak(argv[2]);
  }
  char pattern[] = "/tmp/map_file_bench.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) Fail("mkdtemp");
  const std::filesystem::path dir(pattern);
  g_map = (dir / "large.map").string();
  g_saved = (dir / "saved.map").string();
  g_plain = (dir / "plain.map").string();

  tarnwell::testing::MapLayout layout;
  layout.fill = tarnwell::testing::Fill::kPattern;
  layout.tags_before = {{"bitm", 1 << 20}};
  for (int k = 0; k < kSpawnCount; ++k) {
    const float f = static_cast<float>(k);
    layout.spawns.push_back({f * 1.5f - 700, 12.3456f + f, -0.001f * f});
  }
  layout.file_size = kMapSize;
  tarnwell::testing::WriteBytes(g_map, tarnwell::testing::BuildMap(layout));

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
