// maptool: the spawn editor's core on the command line, and the spawns drawn
// on a map view's picture. A console program: it needs no display.

#include <fcntl.h>
#include <unistd.h>

#include <QByteArrayList>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <iostream>

#include "maptool/cli/io/console.h"
#include "maptool/cli/program/run.h"

namespace {

// A standard stream the program was started without is held by /dev/null,
// opened the wrong way round, before anything else is opened: no file the
// program opens can take its number and get its output, and writing to it
// still fails as it should.
void HoldClosedStandardStreams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) == -1) {
      ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    }
  }
}

// Qt's own warnings (an image reader's complaints, a file engine's) would
// come between maptool's one-line messages, which already say what failed.
void DropQtWarnings(QtMsgType type, const QMessageLogContext& /*context*/,
                    const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    maptool::PrintError(std::cerr, {}, message.toStdString());
  }
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardStreams();
  qInstallMessageHandler(DropQtWarnings);
  const QCoreApplication app(argc, argv);
  // As bytes: Qt's own text would hide a name that is not UTF-8.
  QByteArrayList arguments;
  for (int i = 0; i < argc; ++i) arguments << QByteArray(argv[i]);
  maptool::OutputFile out(STDOUT_FILENO);
  return maptool::Run(arguments, out, std::cerr);
}
