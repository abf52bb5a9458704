#pragma once

#include <QString>
#include <functional>

#include "toolkit/core/command_line.h"
#include "toolkit/qt/program.h"
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/startup_prefetch.h"

namespace toolkit {

// What sets one window program apart at its start.
struct WindowProgram {
  ProgramInfo info;
  const char* title;       // the message boxes' title
  const char* desktop_id;  // its desktop entry, without ".desktop"
};

// Answers the command line and checks for a display before anything of Qt
// is made, then makes the application and its dialogs and lets
// `run_window` build and run the window with the file named at start.
// Returns the exit status.
int RunWindowProgram(int argc, char** argv, const WindowProgram& program,
                     const std::function<int(QtDialogs& dialogs,
                                             const QString& file)>& run_window);

// The same for a window made from the dialogs alone that opens a file
// through OpenFile(), once it is shown.
template <typename Window>
int RunWindowProgram(int argc, char** argv, const WindowProgram& program) {
  return RunWindowProgram(argc, argv, program,
                          [](QtDialogs& dialogs, const QString& file) {
                            Window window(dialogs);
                            return RunProgram(dialogs, window, [&] {
                              if (!file.isEmpty()) window.OpenFile(file);
                            });
                          });
}

}  // namespace toolkit
