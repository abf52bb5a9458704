#include "coord_finder/ostrav_program.h"

#include <QApplication>
#include <iostream>

#include "coord_finder/viewer_window/ostrav.h"
#include "toolkit/core/command_line.h"
#include "toolkit/qt/display.h"
#include "toolkit/qt/program.h"
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/startup_prefetch.h"

namespace coord_finder {

int RunOstrav(int argc, char** argv) {
  static constexpr toolkit::ProgramInfo kInfo = {
      "Ostrav", "Read world coordinates off a game map picture.", "VIEW.mvf",
      "the map view file to load at start", MAPTOOLS_VERSION};
  const toolkit::StartRequest start = toolkit::ReadCommandLine(
      toolkit::ArgumentsOf(argc, argv), kInfo, std::cout, std::cerr);
  if (start.should_exit) return start.exit_code;
  if (!toolkit::HasDisplay()) {
    toolkit::ReportNoDisplay(kInfo.name);
    return 1;
  }
  toolkit::StartupPrefetch prefetch(
      toolkit::StartupPrefetch::Plugins::kImageFormats);
  // Only the program's name reaches Qt: every argument has been read, and a
  // file may be named like one of Qt's own options.
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  prefetch.ApplicationMade();
  QApplication::setApplicationVersion(QStringLiteral(MAPTOOLS_VERSION));
  QApplication::setDesktopFileName(QStringLiteral(APP_ID));
  toolkit::QtDialogs dialogs(QStringLiteral("Ostravel"));
  Ostrav window(dialogs);
  const int status = toolkit::RunProgram(dialogs, window, [&] {
    if (!start.file.isEmpty()) window.OpenFile(start.file);
  });
  prefetch.Finish();
  return status;
}

}  // namespace coord_finder
