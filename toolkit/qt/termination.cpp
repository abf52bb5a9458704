#include "toolkit/qt/termination.h"

#include <QApplication>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#endif

namespace toolkit {

#ifdef Q_OS_UNIX
namespace {

// Write end of the pipe that wakes the event loop; written from the handler.
int wake_fd = -1;

void OnTermination(int) {
  // The signal may land between a failing call and the read of its errno.
  const int saved_errno = errno;
  const char byte = 1;
  // A full pipe already has a wake-up pending, so a failed write is harmless.
  [[maybe_unused]] const ssize_t written = write(wake_fd, &byte, 1);
  errno = saved_errno;
}

bool MakePipe(int fds[2]) {
  if (pipe(fds) != 0) return false;
  for (int i = 0; i < 2; ++i) {
    fcntl(fds[i], F_SETFD, FD_CLOEXEC);
    fcntl(fds[i], F_SETFL, O_NONBLOCK);
  }
  return true;
}

}  // namespace

void CloseWindowsOnTermination() {
  int fds[2];
  if (wake_fd != -1 || !MakePipe(fds)) return;
  wake_fd = fds[1];
  auto* notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                   [read_fd = fds[0]] {
                     char bytes[16];
                     while (read(read_fd, bytes, sizeof bytes) > 0) {
                     }
                     QApplication::closeAllWindows();
                   });

  struct sigaction action = {};
  action.sa_handler = OnTermination;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}
#else
void CloseWindowsOnTermination() {}
#endif

}  // namespace toolkit
