#pragma once

#include <QWidget>

#include "toolkit/qt/qt_dialogs.h"

namespace toolkit {

// Shows the program's one window and runs the event loop until the program
// ends through `dialogs.End()`, which may already have happened while the
// window was built. Every dialog is given the window as its parent, and a
// SIGTERM or SIGINT closes the window as the user would. Returns the exit
// status.
int RunProgram(QtDialogs& dialogs, QWidget& main_window);

}  // namespace toolkit
