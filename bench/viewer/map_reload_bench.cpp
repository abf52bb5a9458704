// Ostrav reading its open map again after another program changed it on
// disk, against Spawns > Open Map of the same map in the same window,
// measured in the same run: a map of 100,000 spawns, changed in one spawn
// by a whole-file replace, as another program's save does it. The reload
// is what the settled watch runs: the look at the file on disk (which
// tells another program's change from the window's own save) and the read.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_support.h"
#include "bench/support/large_map.h"
#include "coord_finder/spawn_tools/disk_change_bar.h"
#include "coord_finder/viewer_window/ostrav.h"
#include "spawn_editor/map_file/testing/map_builder.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace {

using bench::Fail;

constexpr int kSpawnCount = 100000;
constexpr std::int64_t kMapSize = std::int64_t{16} << 20;

std::string g_map;
// The same map with spawn 0 elsewhere, in turns: what the other program
// writes.
std::string g_versions[2];
std::string g_view;

struct Window {
  toolkit::ScriptedDialogs dialogs{"Ostravel"};
  coord_finder::Ostrav ostrav{dialogs};

  Window() {
    ostrav.show();
    ostrav.OpenFile(QString::fromStdString(g_view));
    OpenMap();
    if (!ostrav.spawn_layer().IsOpen()) Fail("open map");
  }
  void OpenMap() {
    dialogs.open_answers.push_back(g_map);
    ostrav.findChild<QAction*>("OpenMap")->trigger();
    // Whatever the window left for later is part of opening.
    QApplication::processEvents();
  }
};

void BM_OpenMap(benchmark::State& state) {
  Window window;
  for (auto _ : state) window.OpenMap();
  if (!window.dialogs.messages().empty()) Fail("open map said something");
}

void BM_ReloadAfterChange(benchmark::State& state) {
  Window window;
  auto* bar =
      window.ostrav.findChild<coord_finder::DiskChangeBar*>("DiskChangeBar");
  // The benchmark runs the check itself, never the watch's timer.
  bar->watch().is_busy = [] { return true; };
  int turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(
        g_versions[turn], g_map + ".new",
        std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(g_map + ".new", g_map);
    turn = 1 - turn;
    state.ResumeTiming();
    bar->Check();
    QApplication::processEvents();
  }
  const double x = window.ostrav.spawn_layer().Spawn(0).x;
  if (x != (turn == 1 ? 1.5 : -1.5)) Fail("the change was not read");
}

BENCHMARK(BM_OpenMap)->Apply(bench::RepeatedAtFastest);
BENCHMARK(BM_ReloadAfterChange)->Apply(bench::RepeatedAtFastest);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::filesystem::path dir = bench::MakeTempFolder("map_reload_bench");
  // Open Map and Load Map View remember their folder; here, not in the
  // user's settings.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString((dir / "settings").string()));
  g_map = (dir / "large.map").string();
  std::vector<tarnwell::testing::Spawn> spawns =
      bench::SpreadSpawns(kSpawnCount);
  for (int version = 0; version < 2; ++version) {
    g_versions[version] = (dir / ("v" + std::to_string(version))).string();
    spawns[0].x = version == 0 ? 1.5f : -1.5f;
    bench::WriteLargeMap(g_versions[version], spawns, kMapSize);
  }
  std::filesystem::copy_file(g_versions[1], g_map);

  QImage picture(1600, 1200, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  if (!picture.save(QString::fromStdString((dir / "b.png").string()))) {
    Fail("picture");
  }
  g_view = (dir / "b.mvf").string();
  QFile view(QString::fromStdString(g_view));
  if (!view.open(QIODevice::WriteOnly)) Fail("view");
  view.write(
      "<mapview><struct><name>Bench</name><pic>b.png</pic><w>4000</w>"
      "<h>3000</h><x>2000</x><y>1500</y></struct></mapview>");
  view.close();

  benchmark::Initialize(&argc, argv);
  bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto& s = reporter.seconds;
  const std::string reload = "BM_ReloadAfterChange/repeats:5_min";
  const std::string open = "BM_OpenMap/repeats:5_min";
  if (s.count(reload) && s.count(open)) {
    std::printf(
        "reload after a change on disk / open map of %d spawns: %.2fx "
        "(target <= 1.3x)\n",
        kSpawnCount, s[reload] / s[open]);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
