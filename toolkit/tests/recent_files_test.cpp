/*
 * Tests RecentFiles, a newest-first list of up to eight paths kept per program and kind, and
 * RecentMenu, which builds menu entries from it. The fixture sends user-scope QSettings to a
 * temporary folder. The menu gets a callback that receives the chosen path, and a runner that
 * calls each choice at once, so trigger() acts before it returns. Choosing an entry whose file has
 * gone shows one message, drops the entry and opens nothing.
 */
#include "toolkit/core/recent_files.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "toolkit/qt/recent_menu.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace toolkit {
namespace {

class RecentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(settings_.isValid() && files_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       settings_.path());
  }
  QString File(const QString& name) {
    const QString path = files_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }

  QTemporaryDir settings_;
  QTemporaryDir files_;
};

TEST_F(RecentFilesTest, KeepsTheNewestEightOnceEachPerProgramAndKind) {
  RecentFiles views("Ostrav", "MapViews");
  EXPECT_TRUE(views.List().isEmpty());
  QStringList added;
  for (int i = 0; i < 10; ++i) {
    // Prepending keeps added in the expected newest-first order. Ten files are added and only v9
    // down to v2 should remain.
    added.prepend(File(QString("v%1.mvf").arg(i)));
    views.Add(added.front());
  }
  // The newest first; the two oldest have fallen off.
  EXPECT_EQ(RecentFiles("Ostrav", "MapViews").List(), added.mid(0, 8));

  // Opened again, a file comes first and is not listed twice, whether named
  // by a relative path or not.
  QDir::setCurrent(files_.path());
  views.Add("v5.mvf");
  const QStringList list = views.List();
  ASSERT_EQ(list.size(), 8);
  EXPECT_EQ(list.front(), files_.filePath("v5.mvf"));
  EXPECT_EQ(list.count(files_.filePath("v5.mvf")), 1);
  // The other seven keep their earlier order behind v5.
  QStringList others = added.mid(0, 8);
  others.removeAll(files_.filePath("v5.mvf"));
  EXPECT_EQ(list.mid(1), others);

  // Each kind and program keeps its own.
  EXPECT_TRUE(RecentFiles("Ostrav", "Maps").List().isEmpty());
  EXPECT_TRUE(RecentFiles("Tarnwell", "MapViews").List().isEmpty());

  views.Remove(files_.filePath("v5.mvf"));
  EXPECT_FALSE(views.List().contains(files_.filePath("v5.mvf")));
  EXPECT_EQ(views.List().size(), 7);
}

TEST_F(RecentFilesTest, TheMenuOpensAFileOrSaysItHasGone) {
  ScriptedDialogs dialogs("Ostrav");
  QStringList opened;
  // The last argument runs each choice synchronously, so trigger() below has taken effect before
  // the checks.
  RecentMenu menu(
      "Open &Recent", RecentFiles("Ostrav", "Maps"), dialogs,
      [&opened](const QString& path) { opened.append(path); },
      [](const std::function<void()>& choice) { choice(); });

  // Nothing yet: one entry, which cannot be chosen.
  menu.Fill();
  ASSERT_EQ(menu.actions().size(), 1);
  EXPECT_FALSE(menu.actions().front()->isEnabled());

  // The ampersand in "R&D.map" tests escaping in the entry text.
  const QString kept = File("R&D.map");
  const QString gone = File("gone.map");
  // gone is added last, so it is listed first as "&1".
  menu.files().Add(kept);
  menu.files().Add(gone);
  menu.Fill();
  ASSERT_EQ(menu.actions().size(), 2);
  EXPECT_EQ(menu.actions()[0]->text(), "&1 gone.map");
  // An ampersand of the name is shown, not taken for an access key.
  EXPECT_EQ(menu.actions()[1]->text(), "&2 R&&D.map");
  // The entry text shows only the file name, while the status tip holds the full path in native
  // separators.
  EXPECT_EQ(menu.actions()[1]->statusTip(), QDir::toNativeSeparators(kept));

  ASSERT_TRUE(QFile::remove(gone));
  // Triggered after the file was deleted: nothing is opened, one message names the file, and the
  // entry is dropped from the list.
  menu.actions()[0]->trigger();
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_NE(dialogs.calls[0].text.find("gone.map\" is no longer there"),
            std::string::npos);
  EXPECT_EQ(menu.files().List(), QStringList{kept});

  menu.Fill();
  ASSERT_EQ(menu.actions().size(), 1);
  // The remaining entry opens its file and shows no further dialog.
  menu.actions()[0]->trigger();
  EXPECT_EQ(opened, QStringList{kept});
  EXPECT_EQ(dialogs.calls.size(), 1u);
}

}  // namespace
}  // namespace toolkit
