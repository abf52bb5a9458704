// maptool: the spawn editor's core on the command line, and the spawns drawn
// on a map view's picture. A console program: it needs no display.

#include <QByteArrayList>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <iostream>

#include "maptool/cli/io/console.h"
#include "maptool/cli/program/run.h"
#include "toolkit/core/platform/platform.h"

namespace {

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
  toolkit::platform::HoldClosedStandardStreams();
  qInstallMessageHandler(DropQtWarnings);
  const QCoreApplication app(argc, argv);
  // As bytes: Qt's own text would hide a name that is not UTF-8.
  QByteArrayList arguments;
  for (int i = 0; i < argc; ++i) arguments << QByteArray(argv[i]);
  maptool::OutputFile out(toolkit::platform::kStandardOutput);
  return maptool::Run(arguments, out, std::cerr);
}
