#include "toolkit/qt/window_program.h"

#include <QApplication>
#include <iostream>

#include "toolkit/qt/display.h"
#include "toolkit/qt/quick_start_style.h"

namespace toolkit {

int RunWindowProgram(
    int argc, char** argv, const WindowProgram& program,
    const std::function<int(QtDialogs& dialogs, const QString& file)>&
        run_window) {
  const StartRequest start = ReadCommandLine(
      ArgumentsOf(argc, argv), program.info, std::cout, std::cerr);
  if (start.should_exit) return start.exit_code;
  if (!HasDisplay()) {
    ReportNoDisplay(program.info.name);
    return 1;
  }
  StartupPrefetch prefetch;
  // Only the program's name reaches Qt: every argument has been read, and a
  // file may be named like one of Qt's own options.
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  prefetch.FontsNeeded();
  QApplication::setStyle(new QuickStartStyle);
  QApplication::setApplicationVersion(
      QString::fromLatin1(program.info.version));
  QApplication::setDesktopFileName(QString::fromLatin1(program.desktop_id));
  QtDialogs dialogs(QString::fromLatin1(program.title));
  const int status = run_window(dialogs, start.file);
  return status;
}

}  // namespace toolkit
