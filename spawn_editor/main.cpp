// Tarnwell, the spawn-point editor: one window, open until it is closed or
// a map has been saved.

#include <QApplication>

#include "spawn_editor/main_window/main_frm.h"
#include "spawn_editor/shared_texts.h"
#include "toolkit/qt/display.h"
#include "toolkit/qt/program.h"
#include "toolkit/qt/qt_dialogs.h"

int main(int argc, char** argv) {
  if (!toolkit::HasDisplay()) {
    toolkit::ReportNoDisplay("Tarnwell");
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationVersion(QStringLiteral(MAPTOOLS_VERSION));
  QApplication::setDesktopFileName(QStringLiteral(APP_ID));
  toolkit::QtDialogs dialogs(QString::fromLatin1(tarnwell::kProgramTitle));
  tarnwell::MainFrm window(dialogs);
  return toolkit::RunProgram(dialogs, window);
}
