// One step of a pin's drag with 100,000 spawns open (the view fitted to the
// pins anew, every spawn placed under it, the window's picture painted
// again) against placing the same spawns under a loaded view (the layer's
// SetView) and one paint, measured in the same run; and a fit of 1,000 pins
// against that same floor. Ratios of the fastest of many rounds run by
// turns, since on a shared machine runs seconds apart are disturbed
// differently.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QUndoStack>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/pin_set.h"
#include "coord_finder/map_view/pins.h"
#include "coord_finder/map_view/zoom.h"
#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/viewer_window/spawn_markers.h"
#include "spawn_editor/map_file/testing/map_builder.h"

namespace {

using bench::Fail;
using coord_finder::MapView;
using coord_finder::PictureControl;
using coord_finder::Pin;
using coord_finder::PinSet;
using coord_finder::SpawnLayer;
using coord_finder::SpawnMarkers;

constexpr int kSpawnCount = 100000;
constexpr int kPinCount = 1000;
const MapView kView{"Bench", "b.png", "4000", "3000", "2000", "1500"};
const QSize kPicture(1600, 1200);
// Ostrav's window after loading a view.
const QSize kWindow(467, 350);

struct Fastest {
  double floor = 1e300;
  double work = 1e300;
};
template <typename Floor, typename Work>
Fastest ByTurns(Floor&& floor, Work&& work, int rounds) {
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

// The world spot at a place on the picture under kView.
Pin TruePin(double px, double py) {
  return {{px, py}, 4000 * px / 1600 - 2000, 3000 * py / 1200 - 1500, {}};
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  char pattern[] = "/tmp/pin_drag_bench.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) Fail("mkdtemp");
  const std::filesystem::path dir(pattern);
  const std::string map = (dir / "spawns.map").string();
  tarnwell::testing::MapLayout layout;
  std::mt19937 random(23);
  std::uniform_real_distribution<float> x(-2000, 2000);
  std::uniform_real_distribution<float> y(-1500, 1500);
  for (int k = 0; k < kSpawnCount; ++k) {
    layout.spawns.push_back({x(random), y(random), 1.0f});
  }
  tarnwell::testing::WriteBytes(map, tarnwell::testing::BuildMap(layout));
  SpawnLayer layer;
  if (layer.Open(map)) Fail("open the map");

  QImage picture(kPicture, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  PictureControl pic{picture, true, true, 0, 0, 0, 0};
  PictureControl measure;
  coord_finder::FitPic(pic, measure, coord_finder::FitWidth);
  SpawnMarkers markers(layer, pic);
  QImage target(kWindow, QImage::Format_ARGB32_Premultiplied);
  const auto paint = [&] {
    // Every spawn moved: the window forgets its tiles and paints anew.
    markers.ForgetAll();
    QPainter painter(&target);
    if (!markers.Paint(painter, target.rect(), target.size())) {
      Fail("the layer painted nothing");
    }
  };

  // The window's pins and its answer to their change: the fit's numbers
  // become the view's, and the spawns are placed under it.
  QUndoStack steps;
  PinSet pins(steps);
  pins.Reset(kPicture,
             {TruePin(100, 100), TruePin(1500, 1100), TruePin(800, 300)});
  MapView view = kView;
  QObject::connect(&pins, &PinSet::Changed, [&] {
    const coord_finder::PinsFit& fit = pins.Fit();
    if (!fit.usable()) return;
    const std::array<QString, 4> texts = coord_finder::FitTexts(*fit.x, *fit.y);
    view.WorldWidth = texts[0];
    view.WorldHeight = texts[1];
    view.OffsetX = texts[2];
    view.OffsetY = texts[3];
    layer.SetView(view);
  });

  int step = 0;
  const Fastest drag = ByTurns(
      [&] {
        layer.SetView(kView);
        paint();
      },
      [&] {
        ++step;
        pins.Preview(2, QPointF(800 + step % 40, 300 + step % 30));
        paint();
      },
      40);
  if (layer.Fraction(0) == std::nullopt) Fail("the spawns were not placed");

  std::vector<Pin> many;
  std::uniform_real_distribution<double> px(0, 1600);
  std::uniform_real_distribution<double> py(0, 1200);
  for (int i = 0; i < kPinCount; ++i)
    many.push_back(TruePin(px(random), py(random)));
  const Fastest fit = ByTurns(
      [&] {
        layer.SetView(kView);
        paint();
      },
      [&] {
        const coord_finder::PinsFit fitted =
            coord_finder::FitPins(many, kPicture);
        if (!fitted.usable()) Fail("1,000 pins gave no fit");
      },
      40);

  std::printf(
      "%d spawns, a %dx%d window:\n"
      "  one step of a pin's drag / SetView and one paint: %.2f (%.1f ms / "
      "%.1f ms; target <= 1.2)\n"
      "  a fit of %d pins / SetView and one paint: %.4f (%.3f ms; target <= "
      "0.01)\n",
      kSpawnCount, kWindow.width(), kWindow.height(), drag.work / drag.floor,
      drag.work * 1e3, drag.floor * 1e3, kPinCount, fit.work / fit.floor,
      fit.work * 1e3);
  std::filesystem::remove_all(dir);
  return 0;
}
