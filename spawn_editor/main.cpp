// Tarnwell, the spawn-point editor: one window, open until it is closed or
// a map has been saved.

#include <QApplication>

#include "spawn_editor/main_window/main_frm.h"
#include "toolkit/qt/display.h"
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/termination.h"

int main(int argc, char** argv) {
  if (!toolkit::HasDisplay()) {
    toolkit::ReportNoDisplay("Tarnwell");
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(QStringLiteral(MAPTOOLS_VERSION));
  QApplication::setDesktopFileName(QStringLiteral(APP_ID));
  toolkit::QtDialogs dialogs(QStringLiteral("Tarnwick"));
  tarnwell::MainFrm window(dialogs);
  window.show();
  toolkit::CloseWindowsOnTermination();
  return app.exec();
}
