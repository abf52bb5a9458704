#include "spawn_editor/tarnwell_program.h"

#include <QApplication>
#include <iostream>

#include "spawn_editor/main_window/main_frm.h"
#include "spawn_editor/shared_texts.h"
#include "toolkit/core/command_line.h"
#include "toolkit/qt/display.h"
#include "toolkit/qt/program.h"
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/startup_prefetch.h"

namespace tarnwell {

int RunTarnwell(int argc, char** argv) {
  static constexpr toolkit::ProgramInfo kInfo = {
      "Tarnwell", "Edit the player spawn points of a game map file.", "MAP",
      "the map file to open at start", MAPTOOLS_VERSION};
  const toolkit::StartRequest start = toolkit::ReadCommandLine(
      toolkit::ArgumentsOf(argc, argv), kInfo, std::cout, std::cerr);
  if (start.should_exit) return start.exit_code;
  if (!toolkit::HasDisplay()) {
    toolkit::ReportNoDisplay(kInfo.name);
    return 1;
  }
  // No menu bar: only the fonts are worth reading ahead.
  toolkit::StartupPrefetch prefetch(toolkit::StartupPrefetch::Plugins::kNone);
  // Only the program's name reaches Qt: every argument has been read, and a
  // file may be named like one of Qt's own options.
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  prefetch.ApplicationMade();
  QApplication::setApplicationVersion(QStringLiteral(MAPTOOLS_VERSION));
  QApplication::setDesktopFileName(QStringLiteral(APP_ID));
  toolkit::QtDialogs dialogs(QString::fromLatin1(kProgramTitle));
  MainFrm window(dialogs);
  const int status = toolkit::RunProgram(dialogs, window, [&] {
    if (!start.file.isEmpty()) window.OpenFile(start.file);
  });
  prefetch.Finish();
  return status;
}

}  // namespace tarnwell
