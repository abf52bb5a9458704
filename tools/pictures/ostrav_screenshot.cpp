// Takes the pictures of the Ostrav window shown in the README: the sample
// map view loaded, the pointer over the map and a marker placed; or, given a
// map too, its spawns on the picture, zoomed in until they stand apart.

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <cstdio>

#include "coord_finder/viewer_window/ostrav.h"
#include "toolkit/testing/scripted_dialogs.h"
#include "tools/tool_usage.h"

namespace {

// The sample map's spawns lie within a few pixels of each other at fit.
constexpr int kZoomInsForSpawns = 30;

}  // namespace

int main(int argc, char** argv) {
  if (tools::IsUsageError(
          {"ostrav_screenshot", "MAP_VIEW OUTPUT_PNG [MAP]", 2, 3}, argc,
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
  window.findChild<QAction*>("LoadMapView")->trigger();
  if (dialogs.ended()) {
    std::fprintf(stderr, "ostrav_screenshot: the map view did not load\n");
    return 1;
  }
  QPointF at(200, 240);
  if (argc == 4) {
    dialogs.open_answers.push_back(argv[3]);
    window.findChild<QAction*>("OpenMap")->trigger();
    if (!window.spawn_layer().IsOpen()) {
      std::fprintf(stderr, "ostrav_screenshot: the map did not open\n");
      return 1;
    }
    for (int i = 0; i < kZoomInsForSpawns; ++i) {
      window.findChild<QAction*>("ZoomInM")->trigger();
    }
    // The pointer on spawn 2's marker.
    const QPointF spawn = window.spawn_layer().Fraction(2).value_or(QPointF());
    const coord_finder::PictureControl& pic = window.main_pic();
    at = QPointF(pic.Left + spawn.x() * pic.Width,
                 pic.Top + spawn.y() * pic.Height) /
         15;
  } else {
    dialogs.input_answers = {"500", "-500"};
    window.findChild<QAction*>("FindCord")->trigger();
  }
  QWidget* picture = window.findChild<QWidget*>("MainPic");
  QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(picture, &move);
  QApplication::processEvents();
  return window.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
