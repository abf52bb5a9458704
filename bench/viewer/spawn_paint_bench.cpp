// Painting the spawn layer over the map picture, against painting the
// picture alone in the same view, measured in the same run: with 100,000
// spawns at fit and after 20 zoom-ins, and one step of a spawn's move (the
// hit test, then the repaint of what changed), and a pan by a pixel. Two
// views: Ostrav's window as it opens, and a full-screen one. Google
// Benchmark reports the times; the ratios come from the two paints run by
// turns, since on a shared machine runs seconds apart are disturbed
// differently.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/zoom.h"
#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_tools/spawn_markers.h"
#include "coord_finder/tool_host/picture_painter.h"
#include "spawn_editor/map_file/testing/map_builder.h"

namespace {

using bench::Fail;
using coord_finder::PictureControl;
using coord_finder::SpawnLayer;
using coord_finder::SpawnMarkers;

constexpr int kSpawnCount = 100000;
constexpr int kZoomIns = 20;
const coord_finder::MapView kView{"Bench", "b.png", "4000",
                                  "3000",  "2000",  "1500"};

// Ostrav's window after loading a view (its picture 7000 twips wide), and
// a screen.
const QSize kViews[] = {{467, 350}, {1920, 1080}};

struct Scene {
  QImage target;
  PictureControl pic;
  std::optional<SpawnMarkers> markers;
};

SpawnLayer* g_layer = nullptr;
QImage* g_picture = nullptr;

// The map picture as Ostrav shows it, fitted, then zoomed in about its
// centre `zoom_ins` times, in a view of `view`.
Scene MakeScene(QSize view, int zoom_ins) {
  Scene scene{QImage(view, QImage::Format_ARGB32_Premultiplied), {}, {}};
  scene.pic = {*g_picture, true, true, 0, 0, 0, 0};
  PictureControl measure;
  coord_finder::FitPic(scene.pic, measure, coord_finder::FitWidth);
  for (int i = 0; i < zoom_ins; ++i) {
    coord_finder::GrowPic(scene.pic, coord_finder::ZoomStep);
  }
  scene.markers.emplace(*g_layer, scene.pic);
  return scene;
}

void PaintPicture(Scene& scene, const QRect& due) {
  QPainter painter(&scene.target);
  painter.setClipRect(due);
  coord_finder::PaintPicture(painter, scene.pic, QRectF(scene.target.rect()));
}

// As the picture control paints with a map open: the layer draws the
// picture with the markers over it.
void PaintLayer(Scene& scene, const QRect& due) {
  QPainter painter(&scene.target);
  painter.setClipRect(due);
  if (!scene.markers->Paint(painter, due, scene.target.size())) {
    Fail("the layer painted nothing");
  }
}

int ZoomOf(const benchmark::State& state) {
  return state.range(1) == 0 ? 0 : kZoomIns;
}

void BM_Picture(benchmark::State& state) {
  Scene scene = MakeScene(kViews[state.range(0)], ZoomOf(state));
  for (auto _ : state) PaintPicture(scene, scene.target.rect());
}

void BM_Layer(benchmark::State& state) {
  Scene scene = MakeScene(kViews[state.range(0)], ZoomOf(state));
  PaintLayer(scene, scene.target.rect());
  for (auto _ : state) PaintLayer(scene, scene.target.rect());
}

// The first paint after the picture changed its size, when every tile in
// view is made anew.
void BM_LayerAfterAZoom(benchmark::State& state) {
  Scene scene = MakeScene(kViews[state.range(0)], ZoomOf(state));
  for (auto _ : state) {
    scene.markers->ForgetAll();
    PaintLayer(scene, scene.target.rect());
  }
}

// One step of a spawn's move: the spawn under the pointer found as a press
// finds it, and the marker taken along to the pointer's next place, with
// the part of the view that this changes painted again.
void BM_MoveStep(benchmark::State& state) {
  Scene scene = MakeScene(kViews[state.range(0)], ZoomOf(state));
  const QSizeF picture(scene.pic.Width / 15, scene.pic.Height / 15);
  const QPointF corner(scene.pic.Left / 15, scene.pic.Top / 15);
  const QPointF centre = QRectF(scene.target.rect()).center();
  std::optional<int> spawn = g_layer->SpawnNear(centre - corner, picture, 1000);
  if (!spawn) Fail("no spawn near the centre");
  const QPointF start =
      corner + QPointF(g_layer->Fraction(*spawn)->x() * picture.width(),
                       g_layer->Fraction(*spawn)->y() * picture.height());
  PaintLayer(scene, scene.target.rect());
  PaintLayer(scene, scene.markers->Drag(spawn, start));
  int step = 0;
  for (auto _ : state) {
    ++step;
    const QPointF pointer = start + QPointF(step % 40, (step / 40) % 30);
    benchmark::DoNotOptimize(g_layer->SpawnNear(pointer - corner, picture,
                                                SpawnMarkers::kHitRadius));
    PaintLayer(scene, scene.markers->Drag(spawn, pointer));
  }
}

void Scenes(benchmark::internal::Benchmark* b) {
  b->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"view", "zoomed"});
  bench::RepeatedAtFastest(b);
}
BENCHMARK(BM_Picture)->Apply(Scenes);
BENCHMARK(BM_Layer)->Apply(Scenes);
BENCHMARK(BM_LayerAfterAZoom)->Apply(Scenes);
BENCHMARK(BM_MoveStep)->Apply(Scenes);

// The fastest time of each of two pieces of work, run by turns so that
// whatever else the machine does weighs on both alike: the floor and the
// work as seen at their least disturbed.
struct Fastest {
  double floor = 1e300;
  double work = 1e300;
};
template <typename Floor, typename Work>
Fastest ByTurns(Floor&& floor, Work&& work, int rounds = 300) {
  using Clock = std::chrono::steady_clock;
  Fastest fastest;
  for (int round = 0; round < rounds; ++round) {
    const auto t0 = Clock::now();
    floor();
    const auto t1 = Clock::now();
    work();
    const auto t2 = Clock::now();
    fastest.floor =
        std::min(fastest.floor, std::chrono::duration<double>(t1 - t0).count());
    fastest.work =
        std::min(fastest.work, std::chrono::duration<double>(t2 - t1).count());
  }
  return fastest;
}

void PrintRatios(int view, int zoomed) {
  Scene floor = MakeScene(kViews[view], zoomed ? kZoomIns : 0);
  Scene layer = MakeScene(kViews[view], zoomed ? kZoomIns : 0);
  const QRect all = floor.target.rect();
  PaintLayer(layer, all);
  std::printf("%dx%d view, %s:\n", kViews[view].width(), kViews[view].height(),
              zoomed ? "after 20 zoom-ins" : "at fit");
  const Fastest painting = ByTurns([&] { PaintPicture(floor, all); },
                                   [&] { PaintLayer(layer, all); });
  std::printf(
      "  painting with the spawns / the picture alone: %.2f (%.3f ms / %.3f "
      "ms; target <= 1.5)\n",
      painting.work / painting.floor, painting.work * 1e3,
      painting.floor * 1e3);

  // One step of a move, as BM_MoveStep takes it.
  const QSizeF picture(layer.pic.Width / 15, layer.pic.Height / 15);
  const QPointF corner(layer.pic.Left / 15, layer.pic.Top / 15);
  const std::optional<int> spawn =
      g_layer->SpawnNear(QRectF(all).center() - corner, picture, 1000);
  if (!spawn) Fail("no spawn near the centre");
  const QPointF start =
      corner + QPointF(g_layer->Fraction(*spawn)->x() * picture.width(),
                       g_layer->Fraction(*spawn)->y() * picture.height());
  PaintLayer(layer, layer.markers->Drag(spawn, start));
  int step = 0;
  const Fastest moving = ByTurns(
      [&] { PaintPicture(floor, all); },
      [&] {
        ++step;
        const QPointF pointer = start + QPointF(step % 40, step % 30);
        g_layer->SpawnNear(pointer - corner, picture, SpawnMarkers::kHitRadius);
        PaintLayer(layer, layer.markers->Drag(spawn, pointer));
      });
  std::printf(
      "  one step of a move / painting the picture alone: %.2f (%.3f ms; "
      "target <= 1.5)\n",
      moving.work / moving.floor, moving.work * 1e3);
  layer.markers->Drag(std::nullopt);

  // The picture dragged a pixel at a time, 10 one way and back, as a mouse
  // drags it, against as many paints of the picture alone: the tiles are
  // kept. Timed whole, since a tile made anew on some steps only would not
  // show in the fastest step.
  constexpr int kPanSteps = 20;
  const float left = layer.pic.Left;
  // Placed between pixels, as a zoom about the pointer leaves it.
  layer.pic.Left += 7.3f;
  PaintLayer(layer, all);
  const Fastest panning = ByTurns(
      [&] {
        for (int step = 0; step < kPanSteps; ++step) PaintPicture(floor, all);
      },
      [&] {
        for (int step = 0; step < kPanSteps; ++step) {
          layer.pic.Left += step < kPanSteps / 2 ? 15.0f : -15.0f;
          PaintLayer(layer, all);
        }
      },
      30);
  layer.pic.Left = left;
  std::printf(
      "  a pan by a pixel / painting the picture alone: %.2f (%.3f ms; target "
      "<= 1.5)\n",
      panning.work / panning.floor, panning.work / kPanSteps * 1e3);

  const Fastest anew = ByTurns([&] { PaintPicture(floor, all); },
                               [&] {
                                 layer.markers->ForgetAll();
                                 PaintLayer(layer, all);
                               });
  std::printf(
      "  the first paint after a zoom / the picture alone: %.2f (%.3f ms; "
      "every tile made anew)\n",
      anew.work / anew.floor, anew.work * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  char pattern[] = "/tmp/spawn_paint_bench.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) Fail("mkdtemp");
  const std::filesystem::path dir(pattern);
  const std::string map = (dir / "spawns.map").string();

  // Spawns scattered over the whole picture.
  tarnwell::testing::MapLayout layout;
  std::mt19937 random(18);
  std::uniform_real_distribution<float> x(-2000, 2000);
  std::uniform_real_distribution<float> y(-1500, 1500);
  for (int k = 0; k < kSpawnCount; ++k) {
    layout.spawns.push_back({x(random), y(random), 1.0f});
  }
  tarnwell::testing::WriteBytes(map, tarnwell::testing::BuildMap(layout));
  SpawnLayer layer;
  if (layer.Open(map)) Fail("open the map");
  layer.SetView(kView);
  g_layer = &layer;
  // A map picture of the usual size, with detail everywhere.
  QImage picture(1600, 1200, QImage::Format_RGB32);
  for (int row = 0; row < picture.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
    for (int column = 0; column < picture.width(); ++column) {
      line[column] = qRgb(column & 0xff, row & 0xff, (column ^ row) & 0xff);
    }
  }
  g_picture = &picture;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf(
      "\n%d spawns over a 1600x1200 picture; ratios of the fastest of 300 "
      "rounds, each painting the picture alone and then the work:\n",
      kSpawnCount);
  for (int view = 0; view < 2; ++view) {
    for (int zoomed = 0; zoomed < 2; ++zoomed) PrintRatios(view, zoomed);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
