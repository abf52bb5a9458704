// maptool's two heavy commands, each against the physical floor of the same
// work done plainly, measured in the same run: `list --format json` on a
// 64 MiB map with 2,000 spawns against one plain read of the file, and
// `plot` of 2,000 spawns onto an 8192 x 8192 picture against decoding and
// encoding that picture alone. The commands run in-process through the
// program's own entry, so process start-up is not part of either figure.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "coord_finder/map_view/pictures.h"
#include "maptool/cli/run.h"
#include "spawn_editor/map_file/testing/map_builder.h"

namespace {

using bench::Fail;
using bench::PlainRead;

constexpr std::int64_t kMapSize = std::int64_t{64} << 20;
constexpr int kSpawnCount = 2000;
constexpr int kPictureSide = 8192;

std::string g_map;        // 64 MiB, 2,000 spawns
std::string g_plot_map;   // the same spawns, nothing else
std::string g_view;       // names g_picture
std::string g_picture;    // 8192 x 8192 PNG
std::string g_plotted;    // where plot writes
std::string g_floor_out;  // where the floor writes

// Takes whatever is written, as a terminal or a pipe would, and keeps none.
class Discard : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

int RunTool(const QStringList& arguments) {
  Discard sink;
  std::ostream out(&sink);
  std::ostringstream err;
  const int code = maptool::Run(QStringList{"maptool"} + arguments, out, err);
  if (code != 0 || !err.str().empty()) Fail("maptool: " + err.str());
  return code;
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

// Each is repeated and compared at its fastest run, so that a busy machine
// disturbs the ratios as little as it can.
void Repeated(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)
      ->Repetitions(5)
      ->ComputeStatistics("min", bench::Fastest)
      ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_PlainRead)->Apply(Repeated);
BENCHMARK(BM_ListJson)->Apply(Repeated);
BENCHMARK(BM_PictureRoundTrip)->Apply(Repeated)->Repetitions(3);
BENCHMARK(BM_Plot)->Apply(Repeated)->Repetitions(3);

std::vector<tarnwell::testing::Spawn> Spawns() {
  std::vector<tarnwell::testing::Spawn> spawns;
  for (int k = 0; k < kSpawnCount; ++k) {
    const float f = static_cast<float>(k);
    spawns.push_back({f * 1.5f - 700, 12.3456f + f, -0.001f * f});
  }
  return spawns;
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
  WritePictureAndView(dir);

  benchmark::Initialize(&argc, argv);
  bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  PrintRatio(reporter.seconds, "list --format json / plain read", "BM_ListJson",
             "BM_PlainRead", "1.3x");
  PrintRatio(reporter.seconds, "plot / picture decode + encode", "BM_Plot",
             "BM_PictureRoundTrip", "1.5x");
  std::filesystem::remove_all(dir);
  return 0;
}
