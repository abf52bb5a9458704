/*
 * Checks which path DroppedFile takes from drop data. It takes the first URL that is a local file
 * and not a folder, whether or not the file exists, and skips folders and remote URLs. Plain text,
 * no URLs and null data give an empty string.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "toolkit/qt/file_drops.h"

namespace toolkit {
namespace {

TEST(DroppedFileTest, TheFirstLocalFileThatIsNoFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString a = dir.filePath("a.map");
  const QString b = dir.filePath("b.map");
  // Only a.map is created; b.map stays missing, which shows that a missing file is still taken.
  QFile(a).open(QIODevice::WriteOnly);
  const QUrl folder = QUrl::fromLocalFile(dir.path());
  // The .invalid domain names no real host; it serves here only as a URL that is not local.
  const QUrl remote("https://example.invalid/a.map");
  struct Case {
    const char* name;
    QList<QUrl> urls;
    QString text;
    QString file;
  };
  const Case cases[] = {
      {"one file", {QUrl::fromLocalFile(a)}, {}, a},
      {"two files", {QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)}, {}, a},
      // A file that does not exist is still a file; opening it says so.
      {"missing file", {QUrl::fromLocalFile(b)}, {}, b},
      {"folder, then a file", {folder, QUrl::fromLocalFile(b)}, {}, b},
      {"remote, then a file", {remote, QUrl::fromLocalFile(a)}, {}, a},
      {"folder", {folder}, {}, {}},
      {"remote", {remote}, {}, {}},
      {"text", {}, a, {}},
      {"nothing", {}, {}, {}},
  };
  for (const Case& c : cases) {
    QMimeData data;
    if (!c.urls.isEmpty()) data.setUrls(c.urls);
    if (!c.text.isEmpty()) data.setText(c.text);
    EXPECT_EQ(DroppedFile(&data), c.file) << c.name;
  }
  // Null data gives an empty path.
  EXPECT_EQ(DroppedFile(nullptr), QString());
}

}  // namespace
}  // namespace toolkit
