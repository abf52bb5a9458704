/*
 * Gives tests a folder named maps inside a temporary directory whose write permission can be taken
 * away and given back; RefuseNewFiles checks the result by running touch through RunBound, and the
 * destructor gives write back.
 */
#include "toolkit/testing/bound_folder.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "toolkit/testing/bound_process.h"

namespace toolkit {

BoundFolder::BoundFolder() : path_(dir_.filePath("maps")) {
  made_ = dir_.isValid() && QDir(dir_.path()).mkdir("maps");
}

BoundFolder::~BoundFolder() { Restore(); }

QString BoundFolder::FilePath(const QString& name) const {
  return path_ + "/" + name;
}

::testing::AssertionResult BoundFolder::RefuseNewFiles() {
  // Drops every write bit but keeps read and search, so entries can still be listed but none
  // added.
  if (!QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner |
                                        QFile::ReadOther | QFile::ExeOther)) {
    return ::testing::AssertionFailure()
           << "cannot change the bits of " << path_.toStdString();
  }
  const Outcome touched =
      RunBound(QStandardPaths::findExecutable("touch"), {path_ + "/stray"});
  // Status zero means touch made the file, so writing still works.
  if (touched.status == 0) {
    return ::testing::AssertionFailure() << "the folder still takes new files";
  }
  return ::testing::AssertionSuccess();
}

void BoundFolder::Restore() {
  QFile::setPermissions(path_,
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList BoundFolder::Entries() const {
  return QDir(path_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                               QDir::NoDotAndDotDot);
}

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  // A failed stat yields 0.
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace toolkit
