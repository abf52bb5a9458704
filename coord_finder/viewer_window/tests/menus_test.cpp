// The window's menus for the keyboard and a screen reader: every menu
// reads as it did, each item has an access key of its own within its menu,
// Alt and a letter of the bar opens its menu or runs its command, and no two
// commands share a shortcut.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <string>
#include <vector>

#include "coord_finder/map_view/pin_set.h"
#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"

namespace coord_finder::testing {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

class MenusTest : public SpawnWindowTest {
 protected:
  // What a screen reader reads for each item of `menu`, a menu or the bar.
  static QStringList Read(QWidget* menu) {
    QStringList read;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
    EXPECT_NE(face, nullptr);
    if (face == nullptr) return read;
    for (int i = 0; i < face->childCount(); ++i) {
      QAccessibleInterface* item = face->child(i);
      if (item->role() == QAccessible::Separator) continue;
      read << item->text(QAccessible::Name);
    }
    return read;
  }
  // Each item of `menu` has an access key, and no other item there the same.
  static void ExpectAccessKeys(const QWidget& menu) {
    QMap<QString, QString> taken;
    for (QAction* action : menu.actions()) {
      if (action->isSeparator()) continue;
      const QString key = QKeySequence::mnemonic(action->text()).toString();
      EXPECT_FALSE(key.isEmpty()) << action->iconText().toStdString();
      EXPECT_FALSE(taken.contains(key))
          << key.toStdString() << " for both " << taken.value(key).toStdString()
          << " and " << action->iconText().toStdString();
      taken.insert(key, action->iconText());
    }
  }
  // A place on the picture with no spawn's marker.
  QPoint NoMarker() { return {MarkerOf(1).x(), MarkerOf(2).y()}; }
};

TEST_F(MenusTest, EveryMenuReadsAsBeforeWithAnAccessKeyOfItsOwn) {
  OpenTheMap();
  EXPECT_EQ(Read(window_.menuBar()),
            QStringList({"File", "Edit", "ZoomIn", "ZoomOut", "FitInWindow",
                         "Find Cord", "Spawns", "Pins"}));
  ExpectAccessKeys(*window_.menuBar());
  const struct {
    const char* menu;
    QString name;
    QStringList read;
  } menus[] = {
      {"MainMenu",
       "File",
       {Utf8("New Map View\u2026"), "Load Map View", "Open Recent",
        "Save Map View", Utf8("Save Map View As\u2026"),
        Utf8("Export World File\u2026"), "Exit"}},
      {"EditMenu", "Edit", {"Undo", "Redo"}},
      {"SpawnsMenu",
       "Spawns",
       {Utf8("Open Map\u2026"), "Open Recent Map", "Save Map", "Undo", "Redo",
        "Show List", Utf8("Go to Spawn\u2026"), "Select All", "Fit to Spawns",
        Utf8("Move Selected By\u2026"), Utf8("Set Z of Selected\u2026"),
        "Close Map"}},
      {"PinsMenu",
       "Pins",
       {"Pins Panel", Utf8("Pin Here\u2026"), Utf8("Import Points\u2026"),
        Utf8("Export Points\u2026")}},
  };
  for (const auto& m : menus) {
    SCOPED_TRACE(m.menu);
    auto* menu = window_.findChild<QMenu*>(m.menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->accessibleName(), m.name);
    EXPECT_EQ(Read(menu), m.read);
    ExpectAccessKeys(*menu);
    // The status tip, read by some tools instead, is the caption too.
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) {
        EXPECT_EQ(action->statusTip(), action->iconText());
      }
    }
  }

  // The menus of a spawn, of the picture and of a pin.
  const struct {
    QPoint at;
    const char* menu;
    QStringList read;
  } context[] = {
      {MarkerOf(2),
       "SpawnMenu",
       {Utf8("Set Coordinates\u2026"), Utf8("Pin Spawn Here\u2026")}},
      {NoMarker(),
       "PictureMenu",
       {Utf8("Pin Here\u2026"), Utf8("Pin Spawn Here\u2026")}},
  };
  for (const auto& c : context) {
    SCOPED_TRACE(c.menu);
    QMenu* menu = RightClick(c.at);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), c.menu);
    EXPECT_EQ(Read(menu), c.read);
    ExpectAccessKeys(*menu);
    menu->close();
  }
  dialogs_.form_answers.push_back(std::vector<std::string>{"10", "20"});
  Choose(RightClick(NoMarker()), Utf8("Pin Here\u2026"));
  ASSERT_EQ(window_.pins().Count(), 1);
  QMenu* pin_menu = RightClick(NoMarker());
  ASSERT_NE(pin_menu, nullptr);
  EXPECT_EQ(pin_menu->objectName(), "PinMenu");
  EXPECT_EQ(Read(pin_menu),
            QStringList({Utf8("Edit Pin\u2026"), "Remove Pin"}));
  ExpectAccessKeys(*pin_menu);
  pin_menu->close();
}

TEST_F(MenusTest, AltAndALetterOpensAMenuOrRunsACommandOfTheBar) {
  for (QAction* item : window_.menuBar()->actions()) {
    SCOPED_TRACE(item->iconText().toStdString());
    const QKeyCombination key = QKeySequence::mnemonic(item->text())[0];
    ASSERT_EQ(key.keyboardModifiers(), Qt::AltModifier);
    QSignalSpy triggered(item, &QAction::triggered);
    Key(key.key(), Qt::AltModifier);
    if (item->menu() != nullptr) {
      EXPECT_EQ(QApplication::activePopupWidget(), item->menu());
      item->menu()->close();
    } else {
      EXPECT_EQ(triggered.count(), 1);
    }
  }
}

TEST_F(MenusTest, NoTwoCommandsShareAShortcut) {
  // Every command the window has, those of the list and the panels too.
  Trigger("ShowList");
  Trigger("PinsPanelToggle");
  QMap<QString, QStringList> owners;
  for (QAction* action : window_.findChildren<QAction*>()) {
    for (const QKeySequence& key : action->shortcuts()) {
      owners[key.toString(QKeySequence::PortableText)] << action->objectName();
    }
  }
  for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
    EXPECT_EQ(it.value().size(), 1)
        << it.key().toStdString() << ": "
        << it.value().join(QStringLiteral(", ")).toStdString();
  }
}

// Each runs its command with a view being refined and a map open.
TEST_F(MenusTest, TheViewsTheMapsAndThePanelsCommandsHaveShortcuts) {
  OpenTheMap();
  dialogs_.form_answers.push_back(std::vector<std::string>{"10", "20"});
  Choose(RightClick(NoMarker()), Utf8("Pin Here\u2026"));
  ASSERT_EQ(window_.pins().Count(), 1);
  const struct {
    const char* action;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* shown;
  } commands[] = {
      {"PinsPanelToggle", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier,
       "Ctrl+Shift+P"},
      {"FitToSpawns", Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier,
       "Ctrl+Shift+F"},
      {"SaveMapViewAs", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier,
       "Ctrl+Shift+S"},
      {"SaveMapView", Qt::Key_S, Qt::ControlModifier | Qt::AltModifier,
       "Ctrl+Alt+S"},
      {"CloseMap", Qt::Key_W, Qt::ControlModifier, "Ctrl+W"},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.action);
    auto* action = window_.findChild<QAction*>(c.action);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), c.shown);
    ASSERT_TRUE(action->isEnabled());
    QSignalSpy triggered(action, &QAction::triggered);
    Key(c.key, c.modifiers);
    EXPECT_EQ(triggered.count(), 1);
  }
  EXPECT_TRUE(window_.findChild<QDockWidget*>("PinsPanel")->isVisible());
  EXPECT_FALSE(window_.spawn_layer().IsOpen());
}

}  // namespace
}  // namespace coord_finder::testing
