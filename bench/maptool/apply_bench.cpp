// maptool's apply against its set, measured in the same run: a sheet of
// 32,767 rows that edits every x, y and z of a map with 32,767 spawns,
// against one set of the same range and axes. Both go through the same
// stored-bytes rule, codec and writer, so the ratio shows what reading the
// sheet costs on top. Each writes a new file, so every run starts from the
// same map. The commands run in-process through the program's own entry.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QStringList>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "maptool/cli/io/output_file.h"
#include "maptool/cli/program/run.h"
#include "spawn_editor/map_file/testing/map_builder.h"

namespace {

using bench::Fail;

constexpr int kSpawnCount = 32'767;

std::string g_map;    // kSpawnCount spawns
std::string g_sheet;  // a new x, y and z for every one of them
std::string g_out;    // where both commands write

void RunTool(const QStringList& arguments) {
  // What is printed goes where a terminal's would, and is kept nowhere.
  maptool::OutputFile out(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  std::ostringstream err;
  if (maptool::Run(QStringList{"maptool"} + arguments, out, err) != 0 ||
      !err.str().empty()) {
    Fail("maptool: " + err.str());
  }
}

void BM_Set(benchmark::State& state) {
  // Values with as many digits as a sheet's cells, so that the codec has
  // the same kind of work in both.
  const QStringList arguments = {"set",      QString::fromStdString(g_map),
                                 "--from",   "0",
                                 "--to",     QString::number(kSpawnCount - 1),
                                 "--x",      "1234.56789012345",
                                 "--y",      "-987.654321098765",
                                 "--z",      "12.3456789012345",
                                 "--output", QString::fromStdString(g_out)};
  for (auto _ : state) RunTool(arguments);
}

void BM_Apply(benchmark::State& state) {
  const QStringList arguments = {"apply", QString::fromStdString(g_map),
                                 QString::fromStdString(g_sheet), "--output",
                                 QString::fromStdString(g_out)};
  for (auto _ : state) RunTool(arguments);
}

BENCHMARK(BM_Set)->Apply(bench::RepeatedAtFastest);
BENCHMARK(BM_Apply)->Apply(bench::RepeatedAtFastest);

// Fifteen significant digits, as list writes them.
std::string Digits(double value) {
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(),
                                     value, std::chars_format::general, 15);
  return std::string(text.data(), written.ptr);
}

void WriteMapAndSheet(const std::filesystem::path& dir) {
  tarnwell::testing::MapLayout layout;
  layout.fill = tarnwell::testing::Fill::kPattern;
  for (int k = 0; k < kSpawnCount; ++k) {
    const float f = static_cast<float>(k);
    layout.spawns.push_back({f * 0.25f - 4000, 100.5f - f * 0.125f, 1.5f});
  }
  g_map = (dir / "spawns.map").string();
  tarnwell::testing::WriteBytes(g_map, tarnwell::testing::BuildMap(layout));

  // Rows from the last to the first, every value different from the
  // stored one, in the form a spreadsheet saves: CRLF line ends.
  g_sheet = (dir / "edits.csv").string();
  std::ofstream sheet(g_sheet, std::ios::binary);
  sheet << "index,x,y,z,note\r\n";
  for (int k = kSpawnCount - 1; k >= 0; --k) {
    sheet << k << ',' << Digits(k * 0.731 - 2000.123456789) << ','
          << Digits(1500.987654321 - k * 0.0917) << ','
          << Digits(k * 0.001 + 3.14159265358979) << ",moved\r\n";
  }
  if (!sheet.flush()) Fail("cannot write the sheet");
  g_out = (dir / "out.map").string();
}

// The fastest run of `name`, whatever repetition suffix its name carries.
double Fastest(const std::map<std::string, double>& seconds,
               const std::string& name) {
  for (const auto& [key, value] : seconds) {
    if (key.starts_with(name + "/") && key.ends_with("_min")) return value;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const QCoreApplication app(argc, argv);
  char pattern[] = "/tmp/maptool_apply_bench.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) Fail("mkdtemp");
  const std::filesystem::path dir(pattern);
  WriteMapAndSheet(dir);

  benchmark::Initialize(&argc, argv);
  bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double apply = Fastest(reporter.seconds, "BM_Apply");
  const double set = Fastest(reporter.seconds, "BM_Set");
  if (apply > 0 && set > 0) {
    std::printf(
        "apply of 32,767 rows / set of the same range: %.2fx (%.0f ms "
        "against %.0f ms; target <= 2x)\n",
        apply / set, apply * 1e3, set * 1e3);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
