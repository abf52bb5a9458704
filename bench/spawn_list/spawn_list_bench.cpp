// The spawn list, selecting and moving all, and a band drawn over the
// picture, with 100,000 spawns, each against the floor it adds to, measured
// in the same run:
// - a map opened with the list shown, against opening it into the layer
//   alone; a forked fresh process shows the list's peak memory beyond the
//   layer's;
// - Select All and one arrow-key step, against placing every spawn under a
//   view (SetView);
// - one step of a band (the part of the view it changes painted again),
//   against one paint of the picture alone in the same view.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_support.h"
#include "bench/support/large_map.h"
#include "bench/support/peak_memory.h"
#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/zoom.h"
#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_tools/spawn_keys.h"
#include "coord_finder/spawn_tools/spawn_list_dock.h"
#include "coord_finder/spawn_tools/spawn_markers.h"
#include "coord_finder/tool_host/picture_painter.h"
#include "spawn_editor/map_file/testing/map_builder.h"

namespace {

using bench::Fail;
using coord_finder::PictureControl;
using coord_finder::SpawnLayer;

constexpr int kSpawnCount = 100000;
constexpr std::int64_t kMapSize = std::int64_t{16} << 20;
const coord_finder::MapView kView{"Bench", "b.png", "4000",
                                  "3000",  "2000",  "1500"};
// Ostrav's window after loading a view.
const QSize kWindow(467, 350);

std::string g_map;
QImage* g_picture = nullptr;

void BM_LayerOpen(benchmark::State& state) {
  SpawnLayer layer;
  layer.SetView(kView, QLocale::c());
  for (auto _ : state) {
    if (layer.Open(g_map)) Fail("layer open");
    benchmark::DoNotOptimize(layer);
    layer.Close();
  }
}

// The list shown while the map opens, painted once it has.
void BM_LayerOpenWithList(benchmark::State& state) {
  SpawnLayer layer;
  layer.SetView(kView, QLocale::c());
  QWidget window;
  auto* list = new coord_finder::SpawnListDock(layer, &window);
  list->resize(300, 600);
  window.show();
  for (auto _ : state) {
    if (layer.Open(g_map)) Fail("layer open");
    benchmark::DoNotOptimize(list->view().grab());
    layer.Close();
  }
}

void BM_SetView(benchmark::State& state) {
  SpawnLayer layer;
  if (layer.Open(g_map)) Fail("layer open");
  for (auto _ : state) layer.SetView(kView, QLocale::c());
}

PictureControl FittedPicture() {
  PictureControl pic{*g_picture, true, true, 0, 0, 0, 0};
  PictureControl measure;
  coord_finder::FitPic(pic, measure, coord_finder::FitWidth);
  return pic;
}

void BM_SelectAllAndArrow(benchmark::State& state) {
  SpawnLayer layer;
  layer.SetView(kView, QLocale::c());
  if (layer.Open(g_map)) Fail("layer open");
  const PictureControl pic = FittedPicture();
  for (auto _ : state) {
    layer.Selection().Clear();
    layer.Selection().SelectAll();
    if (!coord_finder::PressSpawnKey(
            layer, pic, Qt::Key_Right, {}, [](int) {}, [](const QString&) {})) {
      Fail("the arrow moved nothing");
    }
    state.PauseTiming();
    layer.UndoStack().clear();
    state.ResumeTiming();
  }
}

void BM_Picture(benchmark::State& state) {
  QImage target(kWindow, QImage::Format_ARGB32_Premultiplied);
  const PictureControl pic = FittedPicture();
  for (auto _ : state) {
    QPainter painter(&target);
    coord_finder::PaintPicture(painter, pic, QRectF(target.rect()));
  }
}

// As the picture control repaints what a band's step changed: the layer
// inside the old and the new band, and the band over it.
void BM_BandStep(benchmark::State& state) {
  SpawnLayer layer;
  layer.SetView(kView, QLocale::c());
  if (layer.Open(g_map)) Fail("layer open");
  QImage target(kWindow, QImage::Format_ARGB32_Premultiplied);
  const PictureControl pic = FittedPicture();
  coord_finder::SpawnMarkers markers(layer, pic);
  {
    QPainter painter(&target);
    markers.Paint(painter, target.rect(), target.size());
  }
  const QPoint from(60, 40);
  QRect band(from, from);
  int step = 0;
  for (auto _ : state) {
    ++step;
    const QRect next =
        QRect(from, from + QPoint(step % 340, (step / 3) % 260)).normalized();
    const QRect due = (band | next).adjusted(-2, -2, 2, 2);
    band = next;
    QPainter painter(&target);
    painter.setClipRect(due);
    if (!markers.Paint(painter, due, target.size())) Fail("nothing painted");
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.setBrush(QColor(0, 160, 255, 48));
    painter.drawRect(band.adjusted(0, 0, -1, -1));
  }
}

BENCHMARK(BM_LayerOpen)->Apply(bench::RepeatedAtFastest);
BENCHMARK(BM_LayerOpenWithList)->Apply(bench::RepeatedAtFastest);
BENCHMARK(BM_SetView)->Apply(bench::RepeatedAtFastest);
BENCHMARK(BM_SelectAllAndArrow)->Apply(bench::RepeatedAtFastest);
BENCHMARK(BM_Picture)->Apply(bench::RepeatedAtFastest);
BENCHMARK(BM_BandStep)->Apply(bench::RepeatedAtFastest);

// In the peak run: the peak resident size with the map open in the layer
// and its window shown, then with the list shown and painted in that window
// as well, in KiB.
int ShowForPeak(const std::string& path, int argc, char** argv) {
  QApplication app(argc, argv);
  SpawnLayer layer;
  layer.SetView(kView, QLocale::c());
  QWidget window;
  window.resize(300, 600);
  auto* list = new coord_finder::SpawnListDock(layer, &window);
  list->hide();
  window.show();
  QCoreApplication::processEvents();
  if (layer.Open(path)) return 1;
  const std::int64_t layer_only = bench::PeakKib();
  list->resize(300, 600);
  list->show();
  list->view().repaint();
  QCoreApplication::processEvents();
  const std::int64_t with_list = bench::PeakKib();
  std::printf("%lld %lld\n", static_cast<long long>(layer_only),
              static_cast<long long>(with_list));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::string map = bench::PeakRunMap(argc, argv); !map.empty()) {
    return ShowForPeak(map, argc, argv);
  }
  QApplication app(argc, argv);
  const std::filesystem::path dir = bench::MakeTempFolder("spawn_list_bench");
  g_map = (dir / "large.map").string();
  std::vector<tarnwell::testing::Spawn> spawns =
      bench::SpreadSpawns(kSpawnCount);
  bench::WriteLargeMap(g_map, std::move(spawns), kMapSize);
  QImage picture(1600, 1200, QImage::Format_RGB32);
  picture.fill(QColor(90, 120, 80));
  g_picture = &picture;

  benchmark::Initialize(&argc, argv);
  bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto& s = reporter.seconds;
  const auto ratio = [&s](const char* work, const char* floor, const char* what,
                          double target) {
    const std::string w = std::string(work) + "/repeats:5_min";
    const std::string f = std::string(floor) + "/repeats:5_min";
    if (s.count(w) && s.count(f)) {
      std::printf("%s: %.2fx (target <= %.1fx)\n", what, s[w] / s[f], target);
    }
  };
  ratio("BM_LayerOpenWithList", "BM_LayerOpen",
        "open with the list shown / layer open", 1.3);
  ratio("BM_SelectAllAndArrow", "BM_SetView",
        "select all and one arrow step / SetView", 1.5);
  ratio("BM_BandStep", "BM_Picture", "one band step / picture paint", 1.5);
  const std::vector<long long> peak = bench::RunForPeak(argv[0], g_map, 2);
  std::printf(
      "peak memory with the list of %d spawns shown: layer + %.1f MiB "
      "(target <= layer + 8 MiB)\n",
      kSpawnCount, static_cast<double>(peak[1] - peak[0]) / 1024.0);
  std::filesystem::remove_all(dir);
  return 0;
}
