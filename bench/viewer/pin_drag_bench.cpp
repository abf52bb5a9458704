// One step of a pin's drag with 100,000 spawns open, as Ostrav's window
// takes it from the mouse (the view fitted to the pins anew, every spawn
// placed under it, the panel, the list and the readout told, the picture
// painted again), against placing the same spawns under a loaded view (the
// layer's SetView) and one paint of a picture as large, measured in the
// same run; and a fit of 1,000 pins against that same floor. Ratios of the
// fastest of many rounds run by turns, since on a shared machine runs
// seconds apart are disturbed differently.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_support.h"
#include "bench/support/large_map.h"
#include "coord_finder/map_view/pin_set.h"
#include "coord_finder/map_view/pins.h"
#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_tools/spawn_markers.h"
#include "coord_finder/viewer_window/ostrav.h"
#include "spawn_editor/map_file/testing/map_builder.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace {

using bench::Fail;
using coord_finder::MapView;
using coord_finder::PictureControl;
using coord_finder::Pin;
using coord_finder::SpawnLayer;
using coord_finder::SpawnMarkers;

constexpr int kSpawnCount = 100000;
constexpr int kPinCount = 1000;
const MapView kView{"Bench", "b.png", "4000", "3000", "2000", "1500"};
const QSize kPicture(1600, 1200);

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

void Write(const std::filesystem::path& path, const char* text) {
  QFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0) {
    Fail("write " + path.string());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  const std::filesystem::path dir = bench::MakeTempFolder("pin_drag_bench");
  // Load Map View and Open Map remember their folder; here, not in the
  // user's settings.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString((dir / "settings").string()));
  const std::string map = (dir / "spawns.map").string();
  tarnwell::testing::MapLayout layout;
  std::mt19937 random(23);
  std::uniform_real_distribution<float> x(-2000, 2000);
  std::uniform_real_distribution<float> y(-1500, 1500);
  for (int k = 0; k < kSpawnCount; ++k) {
    layout.spawns.push_back({x(random), y(random), 1.0f});
  }
  tarnwell::testing::WriteBytes(map, tarnwell::testing::BuildMap(layout));
  QImage picture(kPicture, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  if (!picture.save(QString::fromStdString((dir / "b.png").string()))) {
    Fail("picture");
  }
  // The view with three true pins beside it, as a saved one is.
  Write(dir / "b.mvf",
        "<mapview><struct><name>Bench</name><pic>b.png</pic><w>4000</w>"
        "<h>3000</h><x>2000</x><y>1500</y></struct></mapview>");
  Write(dir / "b.pins.csv",
        "px,py,x,y,spawn\n100,100,-1750,-1250,\n1500,1100,1750,1250,\n"
        "800,300,0,-750,\n");

  toolkit::ScriptedDialogs dialogs("Ostravel");
  coord_finder::Ostrav ostrav(dialogs);
  ostrav.show();
  ostrav.OpenFile(QString::fromStdString((dir / "b.mvf").string()));
  dialogs.open_answers.push_back(map);
  ostrav.findChild<QAction*>("OpenMap")->trigger();
  QApplication::processEvents();
  if (!ostrav.spawn_layer().IsOpen() || ostrav.pins().Count() != 3 ||
      !dialogs.messages().empty()) {
    Fail("the view with its pins and the map");
  }
  QWidget* view = ostrav.findChild<QWidget*>("MainPic");

  // The floor: the same spawns placed under the loaded view by a layer of
  // their own, and one paint of the picture as the window shows it.
  SpawnLayer layer;
  if (layer.Open(map)) Fail("open the map");
  const PictureControl pic = ostrav.main_pic();
  SpawnMarkers markers(layer, pic);
  QImage target(view->size(), QImage::Format_ARGB32_Premultiplied);
  const auto floor = [&] {
    layer.SetView(kView);
    // Every spawn moved: the layer's tiles are made anew.
    markers.ForgetAll();
    QPainter painter(&target);
    if (!markers.Paint(painter, target.rect(), target.size())) {
      Fail("the layer painted nothing");
    }
  };

  // Pin 3 taken by the mouse, past the drag distance; each step moves it
  // on, and the window paints what the move left due.
  const auto on_view = [&](double px, double py) {
    const QPoint at(static_cast<int>((pic.Left + px / 1600 * pic.Width) / 15),
                    static_cast<int>((pic.Top + py / 1200 * pic.Height) / 15));
    return view->mapTo(&ostrav, at);
  };
  const QPoint pin = on_view(800, 300);
  QTest::mousePress(ostrav.windowHandle(), Qt::LeftButton, {}, pin);
  QTest::mouseMove(ostrav.windowHandle(), pin + QPoint(10, 0));
  QApplication::processEvents();
  int step = 0;
  const Fastest drag = ByTurns(
      floor,
      [&] {
        ++step;
        QTest::mouseMove(ostrav.windowHandle(),
                         pin + QPoint(10 + step % 20, step % 15));
        QApplication::processEvents();
      },
      40);
  if (ostrav.pins().Shown() == ostrav.pins().Pins() ||
      ostrav.map_view().WorldWidth == kView.WorldWidth) {
    Fail("the pin was not dragged");
  }
  if (layer.Fraction(0) == std::nullopt) Fail("the spawns were not placed");

  std::vector<Pin> many;
  std::uniform_real_distribution<double> px(0, 1600);
  std::uniform_real_distribution<double> py(0, 1200);
  for (int i = 0; i < kPinCount; ++i)
    many.push_back(TruePin(px(random), py(random)));
  const Fastest fit = ByTurns(
      floor,
      [&] {
        const coord_finder::PinsFit fitted =
            coord_finder::FitPins(many, kPicture);
        if (!fitted.usable()) Fail("1,000 pins gave no fit");
      },
      40);

  std::printf(
      "%d spawns, a %dx%d picture control:\n"
      "  one step of a pin's drag in the window / SetView and one paint: "
      "%.2f (%.1f ms / %.1f ms; target <= 1.2)\n"
      "  a fit of %d pins / SetView and one paint: %.4f (%.3f ms; target <= "
      "0.01)\n",
      kSpawnCount, view->width(), view->height(), drag.work / drag.floor,
      drag.work * 1e3, drag.floor * 1e3, kPinCount, fit.work / fit.floor,
      fit.work * 1e3);
  QTest::mouseRelease(ostrav.windowHandle(), Qt::LeftButton, {}, pin);
  std::filesystem::remove_all(dir);
  return 0;
}
