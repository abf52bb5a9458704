// Takes the README's picture of a map view made from pins: the sample
// picture opened with New Map View, the sample map's spawns, zoomed in
// until they stand apart, and three pins at their true world X and Y, with
// the Pins panel beside.

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cstdio>
#include <string>
#include <vector>

#include "coord_finder/map_view/pin_set.h"
#include "coord_finder/viewer_window/ostrav.h"
#include "toolkit/testing/scripted_dialogs.h"
#include "tools/tool_usage.h"

namespace {

// The sample picture's true view.
constexpr double kWorldWidth = 4000;
constexpr double kWorldHeight = 3000;
constexpr double kOffsetX = 2000;
constexpr double kOffsetY = 1500;
constexpr int kWheelNotches = 22;

void MoveTo(QWidget* picture, QPointF at) {
  QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(picture, &move);
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  if (tools::IsUsageError(
          {"ostrav_pins_screenshot", "PICTURE MAP OUTPUT_PNG", 3, 3}, argc,
          argv)) {
    return tools::kExitUsage;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(QStringLiteral(MAPTOOLS_VERSION));
  toolkit::ScriptedDialogs dialogs("Ostravel");
  coord_finder::Ostrav window(dialogs);
  window.show();
  QApplication::processEvents();

  dialogs.open_answers.push_back(argv[1]);
  window.findChild<QAction*>("NewMapView")->trigger();
  dialogs.open_answers.push_back(argv[2]);
  window.findChild<QAction*>("OpenMap")->trigger();
  if (!window.spawn_layer().IsOpen() || window.main_pic().Picture.isNull()) {
    std::fprintf(stderr, "ostrav_pins_screenshot: nothing to show\n");
    return 1;
  }
  window.resize(900, 520);
  QApplication::processEvents();
  // Zoomed in about the spawns' middle, as the wheel zooms.
  const coord_finder::SpawnLayer& layer = window.spawn_layer();
  double x = 0, y = 0;
  for (int k = 0; k < layer.Count(); ++k) {
    x += layer.Spawn(k).x / layer.Count();
    y += layer.Spawn(k).y / layer.Count();
  }
  QWidget* picture = window.findChild<QWidget*>("MainPic");
  const coord_finder::PictureControl& pic = window.main_pic();
  const QPointF middle(
      (pic.Left + (x + kOffsetX) / kWorldWidth * pic.Width) / 15,
      (pic.Top + (y + kOffsetY) / kWorldHeight * pic.Height) / 15);
  for (int i = 0; i < kWheelNotches; ++i) {
    QWheelEvent wheel(middle, picture->mapToGlobal(middle), {}, {0, 120},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(picture, &wheel);
  }
  QApplication::processEvents();
  // Three pins around them, each at its true world X and Y.
  const QPointF spots[] = {middle + QPointF(-110, -90),
                           middle + QPointF(130, -60),
                           middle + QPointF(-30, 120)};
  for (const QPointF& spot : spots) {
    const double fx = (spot.x() * 15 - pic.Left) / pic.Width;
    const double fy = (spot.y() * 15 - pic.Top) / pic.Height;
    dialogs.form_answers.push_back(std::vector<std::string>{
        QString::number(kWorldWidth * fx - kOffsetX, 'f', 1).toStdString(),
        QString::number(kWorldHeight * fy - kOffsetY, 'f', 1).toStdString()});
    MoveTo(picture, spot);
    window.findChild<QAction*>("PinHereKey")->trigger();
  }
  if (window.pins().Count() != 3 || !window.pins().Fit().usable()) {
    std::fprintf(stderr, "ostrav_pins_screenshot: the pins gave no view\n");
    return 1;
  }
  MoveTo(picture, middle);
  return window.grab().save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
