/*
 * Tests that a closed map and a loaded view can be opened again from their recent-file submenus
 * using only the keyboard. They also test that a map deleted from disk is reported and taken off
 * its list. Alt plus a letter opens a menu-bar popup, a second key opens its submenu, and a digit
 * picks the numbered entry. The map is opened and closed first so that it is on the list.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>

#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"

namespace coord_finder::testing {
namespace {

class RecentFilesWindowTest : public SpawnWindowTest {
 protected:
  // Alt and `menu` on the bar, then `item` in that menu: the submenu of
  // recent files that opens.
  QMenu* OpenByKeys(Qt::Key menu, Qt::Key item) {
    Key(menu, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    // Null when Alt and the key opened no popup; callers assert before using the result.
    if (popup == nullptr) return nullptr;
    QTest::keyClick(popup, item);
    // After the item key, the active popup is the submenu; qobject_cast gives null if it is not a
    // QMenu.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  QStringList Entries(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) texts.append(action->text());
    return texts;
  }
  void ChooseByNumber(QMenu& menu, int n) {
    // Entries read "&1 …", so the digit n picks the nth one; Key_0 + n gives a digit key only for
    // n from 0 to 9.
    QTest::keyClick(&menu, static_cast<Qt::Key>(Qt::Key_0 + n));
  }
};

TEST_F(RecentFilesWindowTest, AMapAndAViewOpenAgainFromTheirMenusByKeys) {
  OpenTheMap();
  Trigger("CloseMap");
  ASSERT_FALSE(window_.spawn_layer().IsOpen());

  QMenu* maps = OpenByKeys(Qt::Key_S, Qt::Key_E);
  ASSERT_NE(maps, nullptr);
  EXPECT_EQ(maps->objectName(), "OpenRecentMap");
  ASSERT_FALSE(Entries(*maps).isEmpty());
  EXPECT_EQ(Entries(*maps).front(), "&1 five.map");
  ChooseByNumber(*maps, 1);
  EXPECT_TRUE(window_.spawn_layer().IsOpen());
  EXPECT_EQ(window_.spawn_layer().Path(), map_.path);
  // The streamed text is built only on failure, when calls is non-empty, so front() is valid
  // there.
  EXPECT_TRUE(dialogs_.calls.empty()) << dialogs_.calls.front().text;

  LoadView("wide.mvf", 8000, 6000, 4000, 3000);
  QMenu* views = OpenByKeys(Qt::Key_F, Qt::Key_R);
  ASSERT_NE(views, nullptr);
  EXPECT_EQ(views->objectName(), "OpenRecent");
  ASSERT_GE(Entries(*views).size(), 2);
  EXPECT_EQ(Entries(*views).mid(0, 2),
            QStringList({"&1 wide.mvf", "&2 grey.mvf"}));
  ChooseByNumber(*views, 2);
  EXPECT_EQ(window_.view_path(), dir_.filePath("grey.mvf"));
  EXPECT_EQ(window_.map_view().WorldWidth, "4000");
  // The map stays open over the view chosen again.
  EXPECT_TRUE(window_.spawn_layer().IsOpen());
}

TEST_F(RecentFilesWindowTest, AMapThatHasGoneIsSaidAndTakenOffTheList) {
  OpenTheMap();
  Trigger("CloseMap");
  // Deleting the file after closing leaves an entry on the list that points to nothing.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(map_.path)));

  QMenu* maps = OpenByKeys(Qt::Key_S, Qt::Key_E);
  ASSERT_NE(maps, nullptr);
  ASSERT_EQ(Entries(*maps).front(), "&1 five.map");
  ChooseByNumber(*maps, 1);
  EXPECT_FALSE(window_.spawn_layer().IsOpen());
  ASSERT_EQ(dialogs_.calls.size(), 1u);
  EXPECT_NE(dialogs_.calls[0].text.find("five.map\" is no longer there"),
            std::string::npos)
      << dialogs_.calls[0].text;

  maps = OpenByKeys(Qt::Key_S, Qt::Key_E);
  ASSERT_NE(maps, nullptr);
  for (const QAction* action : maps->actions()) {
    // Each status tip holds a full path in native separators; none may still name the deleted map.
    EXPECT_NE(action->statusTip(),
              QDir::toNativeSeparators(QString::fromStdString(map_.path)));
  }
  // Closes the submenu that OpenByKeys left open.
  maps->close();
}

}  // namespace
}  // namespace coord_finder::testing
