// maptool's heavy commands, each against a floor measured in the same run:
// - `list --format json` on a 64 MiB map with 2,000 spawns against one plain
//   read of the file, and `plot` of 2,000 spawns onto an 8192 x 8192 picture
//   against decoding and encoding that picture alone. These run in-process
//   through the program's own entry, so process start-up is not part of
//   either figure.
// - `list` in each format of a map with 1,000,000 spawns against `check` of
//   the same map, which reads and decodes it and writes nothing: time and
//   peak memory. These run the built program as a child, whose peak
//   resident size the system reports when it ends.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "coord_finder/map_view/pictures.h"
#include "maptool/cli/program/run.h"
#include "spawn_editor/map_file/testing/map_builder.h"

namespace {

using bench::Fail;
using bench::PlainRead;

constexpr std::int64_t kMapSize = std::int64_t{64} << 20;
constexpr int kSpawnCount = 2000;
constexpr int kPictureSide = 8192;
constexpr int kManySpawnCount = 1000000;

std::string g_map;        // 64 MiB, 2,000 spawns
std::string g_plot_map;   // the same spawns, nothing else
std::string g_view;       // names g_picture
std::string g_picture;    // 8192 x 8192 PNG
std::string g_plotted;    // where plot writes
std::string g_floor_out;  // where the floor writes
std::string g_many;       // 1,000,000 spawns, 52 MB
// The largest peak resident size of each child benchmark's runs, MiB.
std::map<std::string, double> g_peak_mib;

int RunTool(const QStringList& arguments) {
  // Written and thrown away, as a terminal or a pipe would take it, through
  // the program's own checked output.
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) Fail("open /dev/null");
  maptool::OutputFile out(null);
  std::ostringstream err;
  const int code = maptool::Run(QStringList{"maptool"} + arguments, out, err);
  if (code != 0 || !err.str().empty()) Fail("maptool: " + err.str());
  return code;
}

// One run of the built program as a child, its standard output thrown
// away: the processor time it took (user and system), which other work on
// a shared machine disturbs far less than the wall time, and its peak
// resident size.
struct ChildRun {
  double seconds = 0;
  double peak_mib = 0;
};

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) +
         static_cast<double>(time.tv_usec) * 1e-6;
}

ChildRun RunChild(const std::vector<std::string>& arguments) {
  std::vector<char*> argv = {const_cast<char*>(MAPTOOL_PATH)};
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  // fork, not vfork or posix_spawn: a child that shared this process's
  // memory would report this process's peak as its own.
  const pid_t pid = ::fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0) ::_exit(126);
    ::execv(MAPTOOL_PATH, argv.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid) Fail("wait4");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Fail("maptool " + arguments.front() + " exited with status " +
         std::to_string(status));
  }
  return {Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
          static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void RunChildBenchmark(benchmark::State& state, const std::string& name,
                       const std::vector<std::string>& arguments) {
  double peak = 0;
  for (auto _ : state) {
    const ChildRun run = RunChild(arguments);
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peak_mib);
  }
  state.counters["peak_MiB"] = peak;
  g_peak_mib[name] = peak;
}

void BM_PlainRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlainRead(g_map));
}

void BM_ListJson(benchmark::State& state) {
  const QStringList arguments = {"list", QString::fromStdString(g_map),
                                 "--format", "json"};
  for (auto _ : state) RunTool(arguments);
}

// Decoding with the viewer's limit and encoding, nothing else.
void BM_PictureRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    QImageReader reader(QString::fromStdString(g_picture));
    reader.setAllocationLimit(
        static_cast<int>(coord_finder::kPictureByteLimit >> 20));
    QImage picture;
    if (!reader.read(&picture))
      Fail("decode: " + reader.errorString().toStdString());
    QImageWriter writer(QString::fromStdString(g_floor_out), "png");
    if (!writer.write(picture))
      Fail("encode: " + writer.errorString().toStdString());
  }
}

void BM_Plot(benchmark::State& state) {
  const QStringList arguments = {"plot", QString::fromStdString(g_plot_map),
                                 QString::fromStdString(g_view), "--output",
                                 QString::fromStdString(g_plotted)};
  for (auto _ : state) RunTool(arguments);
}

BENCHMARK(BM_PlainRead)->Apply(bench::RepeatedAtFastest);
BENCHMARK(BM_ListJson)->Apply(bench::RepeatedAtFastest);
BENCHMARK(BM_PictureRoundTrip)->Apply(bench::RepeatedAtFastest)->Repetitions(3);
BENCHMARK(BM_Plot)->Apply(bench::RepeatedAtFastest)->Repetitions(3);

// The child benchmarks, once the 1,000,000-spawn map exists.
void RegisterChildBenchmarks() {
  const std::vector<std::pair<const char*, std::vector<std::string>>> runs = {
      {"BM_Check1M", {"check", g_many}},
      {"BM_ListText1M", {"list", g_many}},
      {"BM_ListCsv1M", {"list", g_many, "--format", "csv"}},
      {"BM_ListJson1M", {"list", g_many, "--format", "json"}},
      {"BM_ListJsonRaw1M", {"list", g_many, "--format", "json", "--raw"}},
  };
  for (const auto& [name, arguments] : runs) {
    benchmark::RegisterBenchmark(name, RunChildBenchmark, std::string(name),
                                 arguments)
        ->UseManualTime()
        ->Iterations(1)
        ->Apply(bench::RepeatedAtFastest)
        ->Repetitions(3);
  }
}

std::vector<tarnwell::testing::Spawn> Spawns() {
  std::vector<tarnwell::testing::Spawn> spawns;
  for (int k = 0; k < kSpawnCount; ++k) {
    const float f = static_cast<float>(k);
    spawns.push_back({f * 1.5f - 700, 12.3456f + f, -0.001f * f});
  }
  return spawns;
}

// Spread over the world with fractions, so that no row is quick to format.
void WriteManySpawnMap(const std::filesystem::path& dir) {
  tarnwell::testing::MapLayout layout;
  layout.fill = tarnwell::testing::Fill::kPattern;
  layout.spawns.reserve(kManySpawnCount);
  for (int k = 0; k < kManySpawnCount; ++k) {
    const float f = static_cast<float>(k);
    layout.spawns.push_back(
        {f * 0.0153f - 7000, 12.3456f + f * 0.001f, -0.0001f * f});
  }
  g_many = (dir / "many.map").string();
  tarnwell::testing::WriteBytes(g_many, tarnwell::testing::BuildMap(layout));
}

void WriteMaps(const std::filesystem::path& dir) {
  tarnwell::testing::MapLayout layout;
  layout.fill = tarnwell::testing::Fill::kPattern;
  layout.tags_before = {{"bitm", 1 << 20}};
  layout.spawns = Spawns();
  g_plot_map = (dir / "spawns.map").string();
  tarnwell::testing::WriteBytes(g_plot_map,
                                tarnwell::testing::BuildMap(layout));
  layout.file_size = kMapSize;
  g_map = (dir / "large.map").string();
  tarnwell::testing::WriteBytes(g_map, tarnwell::testing::BuildMap(layout));
}

// A picture with the smooth shading and fine detail of a map, so that
// neither decoding nor encoding is trivially fast; the world is 6000 wide
// and high, centred, so every spawn lies on it.
void WritePictureAndView(const std::filesystem::path& dir) {
  QImage picture(kPictureSide, kPictureSide, QImage::Format_RGB32);
  for (int y = 0; y < kPictureSide; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < kPictureSide; ++x) {
      const int ripple = ((x * 7) ^ (y * 13)) & 31;
      line[x] = qRgb((x >> 5) & 0xFF, (y >> 5) & 0xFF, 96 + ripple);
    }
  }
  g_picture = (dir / "large.png").string();
  if (!picture.save(QString::fromStdString(g_picture), "png")) {
    Fail("cannot write the picture");
  }
  g_view = (dir / "large.mvf").string();
  std::ofstream(g_view) << "<mapview><struct><name>Large</name>"
                           "<picture>large.png</picture>"
                           "<worldwidth>6000</worldwidth>"
                           "<worldheight>6000</worldheight>"
                           "<offsetx>3000</offsetx><offsety>3000</offsety>"
                           "</struct></mapview>\n";
  g_plotted = (dir / "plotted.png").string();
  g_floor_out = (dir / "floor.png").string();
}

// The fastest run of `name`, whatever repetition suffix its name carries.
double Fastest(const std::map<std::string, double>& seconds,
               const std::string& name) {
  for (const auto& [key, value] : seconds) {
    if (key.starts_with(name + "/") && key.ends_with("_min")) return value;
  }
  return 0;
}

// Time and peak memory of `work` against `floor`, both child benchmarks.
void PrintChildRatios(const std::map<std::string, double>& seconds,
                      const char* what, const char* work, const char* floor) {
  const double work_seconds = Fastest(seconds, work);
  const double floor_seconds = Fastest(seconds, floor);
  const double work_peak = g_peak_mib[work];
  const double floor_peak = g_peak_mib[floor];
  if (work_seconds > 0 && floor_seconds > 0 && floor_peak > 0) {
    std::printf(
        "%s / check, 1,000,000 spawns: processor time %.2fx (%.0f ms against "
        "%.0f ms), "
        "peak memory %.2fx (%.0f MiB against %.0f MiB); targets <= 1.5x\n",
        what, work_seconds / floor_seconds, work_seconds * 1e3,
        floor_seconds * 1e3, work_peak / floor_peak, work_peak, floor_peak);
  }
}

void PrintRatio(const std::map<std::string, double>& seconds, const char* what,
                const char* work, const char* floor, const char* target) {
  const double work_seconds = Fastest(seconds, work);
  const double floor_seconds = Fastest(seconds, floor);
  if (work_seconds > 0 && floor_seconds > 0) {
    std::printf("%s: %.2fx (%.0f ms against %.0f ms; target <= %s)\n", what,
                work_seconds / floor_seconds, work_seconds * 1e3,
                floor_seconds * 1e3, target);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const QCoreApplication app(argc, argv);
  char pattern[] = "/tmp/maptool_bench.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) Fail("mkdtemp");
  const std::filesystem::path dir(pattern);
  WriteMaps(dir);
  WriteManySpawnMap(dir);
  WritePictureAndView(dir);
  // What the program takes to start, doing nothing: the part of every
  // child's peak that is not its work.
  const double start_peak = RunChild({"--version"}).peak_mib;

  RegisterChildBenchmarks();
  benchmark::Initialize(&argc, argv);
  bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  PrintRatio(reporter.seconds, "list --format json / plain read", "BM_ListJson",
             "BM_PlainRead", "1.3x");
  PrintRatio(reporter.seconds, "plot / picture decode + encode", "BM_Plot",
             "BM_PictureRoundTrip", "1.5x");
  for (const auto& [what, work] :
       {std::pair{"list text", "BM_ListText1M"},
        std::pair{"list csv", "BM_ListCsv1M"},
        std::pair{"list json", "BM_ListJson1M"},
        std::pair{"list json --raw", "BM_ListJsonRaw1M"}}) {
    PrintChildRatios(reporter.seconds, what, work, "BM_Check1M");
  }
  std::printf("(peak memory of maptool --version alone: %.0f MiB)\n",
              start_peak);
  std::filesystem::remove_all(dir);
  return 0;
}
