#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace toolkit {

// A folder "maps" in a temporary folder of its own, for saves run by
// RunBound that the folder's permission bits refuse. Whatever is done to
// its bits, the owner gets them back when it goes, so that the temporary
// folder can be removed.
class BoundFolder {
 public:
  BoundFolder();
  ~BoundFolder();

  BoundFolder(const BoundFolder&) = delete;
  BoundFolder& operator=(const BoundFolder&) = delete;

  // Whether the folder was made.
  bool isValid() const { return made_; }

  const QString& path() const { return path_; }
  // The path of `name` in the folder.
  QString FilePath(const QString& name) const;

  // Takes the folder's write bit away, and checks that a bound program can
  // no longer make a file in it: without that a save there would never
  // need its way round.
  ::testing::AssertionResult RefuseNewFiles();
  // Gives the owner every bit back.
  void Restore();

  // What the folder holds, hidden files too, by name.
  QStringList Entries() const;

 private:
  QTemporaryDir dir_;
  QString path_;
  bool made_ = false;
};

// The inode number of the file at `path`, or 0 when there is none.
ino_t InodeOf(const std::string& path);

}  // namespace toolkit
