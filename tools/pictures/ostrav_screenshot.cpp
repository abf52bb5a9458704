// Takes the picture of the Ostrav window shown in the README: the sample map
// view loaded, the pointer over the map and a marker placed.

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <cstdio>

#include "coord_finder/viewer_window/ostrav.h"
#include "toolkit/testing/scripted_dialogs.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ostrav_screenshot MAP_VIEW OUTPUT_PNG\n");
    return 2;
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
  dialogs.input_answers = {"500", "-500"};
  window.findChild<QAction*>("FindCord")->trigger();
  if (dialogs.ended()) {
    std::fprintf(stderr, "ostrav_screenshot: the map view did not load\n");
    return 1;
  }
  QWidget* picture = window.findChild<QWidget*>("MainPic");
  const QPointF at(200, 240);
  QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(picture, &move);
  QApplication::processEvents();
  return window.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
