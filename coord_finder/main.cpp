#include <QApplication>

#include "coord_finder/viewer_window/ostrav.h"
#include "toolkit/qt/display.h"
#include "toolkit/qt/program.h"
#include "toolkit/qt/qt_dialogs.h"

int main(int argc, char** argv) {
  if (!toolkit::HasDisplay()) {
    toolkit::ReportNoDisplay("Ostrav");
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(QStringLiteral(MAPTOOLS_VERSION));
  QApplication::setDesktopFileName(QStringLiteral(APP_ID));
  toolkit::QtDialogs dialogs(QStringLiteral("Ostravel"));
  coord_finder::Ostrav window(dialogs);
  return toolkit::RunProgram(dialogs, window);
}
