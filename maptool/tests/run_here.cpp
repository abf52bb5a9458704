/*
 * Runs maptool's Run within this process from `dir`, sending standard output to a file there, read
 * back afterwards, and standard error to a string stream.
 */
#include "maptool/tests/run_here.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <sstream>

#include "maptool/cli/io/output_file.h"
#include "maptool/cli/program/run.h"

namespace maptool {

Ran RunHere(const QTemporaryDir& dir, const QStringList& arguments) {
  const QString out_path = dir.filePath("out.txt");
  const int fd = ::open(QFile::encodeName(out_path).constData(),
                        O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  EXPECT_GE(fd, 0);
  OutputFile out(fd);
  std::ostringstream err;
  const QString before = QDir::currentPath();
  // The working folder is process-wide, so it is restored once Run returns.
  QDir::setCurrent(dir.path());
  Ran ran{Run(QStringList{"maptool"} + arguments, out, err), {}, err.str()};
  QDir::setCurrent(before);
  QFile file(out_path);
  // If the file cannot be opened, out stays empty.
  if (file.open(QIODevice::ReadOnly)) ran.out = file.readAll().toStdString();
  QFile::remove(out_path);
  return ran;
}

}  // namespace maptool
