#include "toolkit/qt/program.h"

#include <QApplication>
#include <QTimer>

#include "toolkit/qt/termination.h"

namespace toolkit {

int RunProgram(QtDialogs& dialogs, QWidget& main_window,
               const std::function<void()>& at_start) {
  // The program ends only through End(). Left to Qt, it would also end
  // whenever no window that Qt counts is left open: a tool window does not
  // count, so closing any message box over it would end the program.
  QApplication::setQuitOnLastWindowClosed(false);
  dialogs.SetMainWindow(&main_window);
  if (dialogs.has_ended()) return 0;
  main_window.show();
  CloseWindowsOnTermination();
  if (at_start) QTimer::singleShot(0, &main_window, at_start);
  return QApplication::exec();
}

}  // namespace toolkit
