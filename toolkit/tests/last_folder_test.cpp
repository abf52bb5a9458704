/*
 * Tests LastFolder, which remembers the folder of the last file a program remembered, separately
 * for each program name and optional second key. The fixture sends user-scope native QSettings to
 * one temporary folder and creates files in another. Separate instances therefore share state only
 * through those settings. Get yields an empty string when nothing is stored or when the stored
 * folder is gone.
 */
#include "toolkit/core/last_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace toolkit {
namespace {

class LastFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(settings_.isValid() && files_.isValid());
    // Must run before any LastFolder is made, so that its writes land under settings_ rather than
    // the user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       settings_.path());
    ASSERT_TRUE(QDir(files_.path()).mkpath("maps/old"));
  }
  std::string File(const QString& name) {
    const QString path = files_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path.toStdString();
  }
  // Only builds the absolute path that Get is compared with; nothing is created.
  std::string Folder(const QString& name) {
    return QDir(files_.filePath(name)).absolutePath().toStdString();
  }

  QTemporaryDir settings_;
  QTemporaryDir files_;
};

TEST_F(LastFolderTest, KeepsTheFolderPerProgramAcrossInstances) {
  // Checked before any Remember: an unset folder reads as empty.
  EXPECT_EQ(LastFolder("Tarnwell").Get(), "");
  LastFolder("Tarnwell").Remember(File("maps/old/a.map"));
  LastFolder("Ostrav").Remember(File("maps/b.mvf"));
  EXPECT_EQ(LastFolder("Tarnwell").Get(), Folder("maps/old"));
  EXPECT_EQ(LastFolder("Ostrav").Get(), Folder("maps"));
  // Kept in the program's own file under the settings folder.
  EXPECT_TRUE(QFile::exists(settings_.filePath("maptools/Tarnwell.conf")));

  // Each kind of file a program opens has its own.
  LastFolder("Ostrav", "MapDialog").Remember(File("maps/old/c.map"));
  EXPECT_EQ(LastFolder("Ostrav", "MapDialog").Get(), Folder("maps/old"));
  EXPECT_EQ(LastFolder("Ostrav").Get(), Folder("maps"));
}

TEST_F(LastFolderTest, AFolderThatHasGoneCountsAsNone) {
  LastFolder folder("Tarnwell");
  folder.Remember(File("maps/old/a.map"));
  // Deleted after Remember, so both the instance that stored the folder and a new one must check
  // that it still exists when Get is called.
  ASSERT_TRUE(QDir(files_.filePath("maps/old")).removeRecursively());
  EXPECT_EQ(folder.Get(), "");
  EXPECT_EQ(LastFolder("Tarnwell").Get(), "");
}

}  // namespace
}  // namespace toolkit
