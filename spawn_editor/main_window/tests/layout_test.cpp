/*
 * Checks the main window's layout through the shared MainFrmTest fixture: where each control sits,
 * in which container and under which accessible name, the window's type, flags and icon, the texts
 * it starts with, the labels' font and stacking, and the tab order and focus after commands. The
 * kPlaces table holds the expected geometry and captions, and one test walks it before and after a
 * resize, so controls must not move with the window. The focus tests first activate the window and
 * wait, because QApplication::focusWidget reports focus only while one of the application's
 * windows is active.
 */
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <utility>

#include "spawn_editor/main_window/tests/main_frm_fixture.h"

namespace tarnwell {
namespace {

using LayoutTest = MainFrmTest;

// One expected control: its object name, the object name of its parent widget, its geometry in
// that parent's coordinates, and the text expected as its accessible name.
struct Placed {
  const char* name;
  const char* container;
  QRect pixels;         // the twips of the layout divided by 15
  const char* caption;  // also the accessible name; the name where none
};

// Not every control is listed; each entry is looked up by name below, so a renamed or reparented
// control fails there.
const Placed kPlaces[] = {
    {"mapfile", "MainFrm", {8, 8, 337, 25}, "mapfile"},
    {"Command1", "MainFrm", {352, 8, 73, 25}, "Open Map"},
    {"Frame1", "MainFrm", {8, 40, 417, 145}, "Spawns"},
    {"Frame2", "Frame1", {8, 16, 113, 121}, "Small View"},
    {"spawncmb", "Frame2", {8, 16, 97, 21}, "spawncmb"},
    {"txtz", "Frame2", {24, 96, 81, 19}, "txtz"},
    {"Label3", "Frame2", {8, 96, 25, 17}, "Z"},
    {"Frame3", "Frame1", {128, 16, 281, 121}, "Change Values"},
    {"Label4", "Frame3", {8, 16, 41, 17}, "From"},
    {"totxt", "Frame3", {136, 16, 65, 19}, "totxt"},
    {"changecmb", "Frame3", {208, 64, 65, 41}, "Change Range"},
    {"Changey", "Frame3", {24, 64, 177, 19}, "Changey"},
    {"resetcmd", "Frame3", {208, 16, 65, 41}, "Reset All Values"},
    {"savecmb", "MainFrm", {336, 192, 89, 25}, "Save Map"},
};

TEST_F(LayoutTest, ControlsSitWhereTheLayoutPutsThemAndStayOnResize) {
  // Pass 0 checks the first layout, and pass 1 checks the same positions after the resize at the
  // end of pass 0; a layout that stretched with the window would move them.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Placed& p : kPlaces) {
      SCOPED_TRACE(p.name);
      auto* control = window.findChild<QWidget*>(p.name);
      ASSERT_NE(control, nullptr);
      // The direct parent is checked, so a control moved into another frame fails even where its
      // relative rectangle happens to match.
      EXPECT_EQ(control->parentWidget()->objectName(), p.container);
      EXPECT_EQ(control->geometry(), p.pixels);
      EXPECT_EQ(control->accessibleName(), p.caption);
    }
    window.resize(700, 500);
  }
}

TEST_F(LayoutTest, WindowIsASmallToolWindowWithTheIcon) {
  // The window is set to the layout's own size first; the Qt::Tool type with only the close hint
  // leaves no minimise or maximise button.
  window.resize(430, 221);
  EXPECT_EQ(window.windowTitle(), "Tarnwick");
  EXPECT_EQ(window.windowType(), Qt::Tool);
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  const QIcon icon = window.windowIcon();
  ASSERT_FALSE(icon.isNull());
  // The icon must carry a 32 by 32 image of its own, and asking for that size must return exactly
  // that size.
  EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
  EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32));
}

TEST_F(LayoutTest, StartsEmptyWithItsFirstTexts) {
  const std::pair<const char*, const char*> texts[] = {
      {"mapfile", ""},  {"txtx", "0"},    {"txty", "0"},
      {"txtz", "0"},    {"fromtxt", ""},  {"totxt", ""},
      {"Changex", "0"}, {"Changey", "0"}, {"Changez", "0"},
  };
  // The box name is appended to each failure, so a wrong starting text names its box.
  for (const auto& [name, text] : texts) EXPECT_EQ(Text(name), text) << name;
  EXPECT_FALSE(Box("mapfile")->isEnabled());
  EXPECT_EQ(SpawnList()->count(), 0);
  // For an editable combo, currentText is the field's text, so this checks what the empty list
  // shows before any map is opened.
  EXPECT_EQ(SpawnList()->currentText(), "Spawn Number");
  EXPECT_TRUE(SpawnList()->isEditable());
  EXPECT_TRUE(window.table().empty());
}

TEST_F(LayoutTest, LabelsUseTheirOwnFontAndLieUnderTheirBoxes) {
  const char* const labels[] = {"Label1", "Label2", "Label3", "Label4",
                                "Label5", "Label6", "Label7", "Label8"};
  for (const char* name : labels) {
    SCOPED_TRACE(name);
    const QFont font = window.findChild<QLabel*>(name)->font();
    // Each label must keep this family at 9.75 points, normal weight and no style, whatever the
    // application's default font is.
    EXPECT_EQ(font.family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.75);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic() || font.underline() || font.strikeOut());
  }
  // Label1 reaches under txtx; the box must be the one on top there.
  auto* frame = window.findChild<QGroupBox*>("Frame2");
  // childAt returns the topmost child, and (28, 100) lies inside both txtz (24..105, 96..115) and
  // Label3 (8..33, 96..113), so the box must be stacked above the label; (10, 100) lies inside the
  // label alone.
  EXPECT_EQ(frame->childAt(QPoint(28, 100)), Box("txtz"));
  EXPECT_EQ(frame->childAt(QPoint(10, 100)),
            window.findChild<QLabel*>("Label3"));
}

TEST_F(LayoutTest, FocusStartsOnOpenMapAndTabsInOrder) {
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const QStringList expected = {"Command1", "spawncmb", "txtx",    "txty",
                                "txtz",     "fromtxt",  "totxt",   "changecmb",
                                "Changex",  "Changey",  "Changez", "resetcmd",
                                "savecmb",  "Command1"};
  QStringList seen;
  // The expected list ends where it began, so one full lap of Tab must visit each control once and
  // come back to Command1.
  for (int i = 0; i < expected.size(); ++i) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // The combo's text field stands for the combo.
    if (qobject_cast<QComboBox*>(focus->parentWidget()) != nullptr) {
      focus = focus->parentWidget();
    }
    seen << focus->objectName();
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(LayoutTest, FocusComesBackAfterOpenAndAFailedSave) {
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const std::string path = WriteMap("two.map", NumberedSpawns(2));
  // Saving before any map fails, so it comes first.
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"savecmb", [&] { Click("savecmb"); }},
      {"Command1", [&] { OpenMap(path); }},
  };
  // For each button in turn: it gets focus, its command runs, and focus must be back on that same
  // button with the window enabled.
  for (const auto& [button, run] : commands) {
    SCOPED_TRACE(button);
    window.findChild<QPushButton*>(button)->setFocus();
    run();
    EXPECT_TRUE(window.isEnabled());
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), button);
  }
  // Neither command may end the program, and the open must leave the two spawns of two.map in the
  // table.
  EXPECT_FALSE(dialogs.ended());
  EXPECT_EQ(window.table().Spawns.size(), 2u);
}

}  // namespace
}  // namespace tarnwell
