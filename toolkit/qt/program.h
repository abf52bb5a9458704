#pragma once

#include <QWidget>
#include <functional>

#include "toolkit/qt/qt_dialogs.h"

namespace toolkit {

// Shows the program's one window and runs the event loop until the program
// ends through `dialogs.End()`, which may already have happened while the
// window was built. `at_start`, when given, runs once the window is shown
// and the loop runs, as the first event: so whatever it shows (a message
// box) stands over the shown window. Every dialog is given the window as its
// parent, and a SIGTERM or SIGINT closes the window as the user would.
// Returns the exit status.
int RunProgram(QtDialogs& dialogs, QWidget& main_window,
               const std::function<void()>& at_start = {});

}  // namespace toolkit
