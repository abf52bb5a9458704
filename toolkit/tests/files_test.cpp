/*
 * Tests IsOrdinaryFile against a table of paths built in a temporary folder. Plain files count as
 * found, including those whose own name or folder starts with a dot; folders, absent paths and the
 * empty path do not. On Unix the table also gets symbolic links and a device. On Windows a second
 * test marks files hidden or system and expects them not to be found.
 */
#include "toolkit/core/files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace toolkit {
namespace {

TEST(IsOrdinaryFileTest, FindsFilesTheUserNamesAndNothingElse) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Builds a path without creating anything, for the cases that must be absent or that are
  // folders.
  const auto path_of = [&](const char* name) {
    return dir.filePath(QString::fromLatin1(name)).toStdString();
  };
  // Opening for writing creates an empty file, and the QFile closes it when the lambda returns.
  // Whether a file is found therefore cannot depend on its contents.
  const auto make_file = [&](const char* name) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    return path_of(name);
  };
  // Creates both .maps and a folder whose name ends in .map, so the folder case tests the kind of
  // entry, not the name. It must run before the table is built, because make_file(".maps/b.map")
  // writes into .maps.
  ASSERT_TRUE(QDir(dir.path()).mkpath(".maps/folder.map"));

  struct Case {
    const char* name;
    std::string path;
    bool is_found;
  };
  std::vector<Case> cases = {
      {"plain file", make_file("a.map"), true},
      // A leading dot only keeps a file out of listings; a user who names
      // one means it.
      {"dot file", make_file(".a.map"), true},
      {"file in a dot folder", make_file(".maps/b.map"), true},
      {"folder", path_of(".maps/folder.map"), false},
      {"dot folder", path_of(".maps"), false},
      {"missing", path_of("missing.map"), false},
      {"missing dot file", path_of(".missing.map"), false},
      {"empty path", "", false},
  };
#ifdef Q_OS_UNIX
  // The link points at the dot file and counts as found; the other link points at "gone", which is
  // never created.
  ASSERT_TRUE(QFile::link(dir.filePath(".a.map"), dir.filePath("link")));
  ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("dangling")));
  cases.push_back({"link to a dot file", path_of("link"), true});
  cases.push_back({"dangling link", path_of("dangling"), false});
  cases.push_back({"device", "/dev/null", false});
#endif
  for (const Case& c : cases) {
    EXPECT_EQ(IsOrdinaryFile(c.path), c.is_found) << c.name << ": " << c.path;
  }
}

#ifdef Q_OS_WIN
// Where the file system marks files hidden, the mark keeps them unfound,
// whatever their name.
TEST(IsOrdinaryFileTest, FilesMarkedHiddenOrSystemAreNotFound) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const DWORD mark :
       {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM}}) {
    const QString path = dir.filePath(QString("marked%1.map").arg(mark));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // SetFileAttributesW sets the whole attribute set to the given mark, so each pass tests
    // exactly one mark. The file is closed first, and the path is passed with native separators as
    // UTF-16.
    ASSERT_TRUE(::SetFileAttributesW(
        reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
        mark));
    EXPECT_FALSE(IsOrdinaryFile(path.toStdString())) << mark;
    ::SetFileAttributesW(
        reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
        FILE_ATTRIBUTE_NORMAL);
  }
}
#endif

}  // namespace
}  // namespace toolkit
