// What is unsaved shows: the caption carries the map's file name and Qt's
// unsaved mark, Undo and Redo name their step, and the status line counts
// the spawns and says when the map was saved.

#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QWindow>

#include "coord_finder/spawn_tools/spawn_status.h"
#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"

namespace coord_finder::testing {
namespace {

class UnsavedMarksTest : public SpawnWindowTest {
 protected:
  // The caption as the window system shows it.
  QString Shown() const { return window_.windowHandle()->title(); }
  QString ActionText(const char* name) {
    return window_.findChild<QAction*>(name)->iconText();
  }
  QString Status(const char* label) {
    auto* found = window_.findChild<QLabel*>(label);
    EXPECT_NE(found, nullptr) << label;
    return found == nullptr ? QString() : found->text();
  }
  bool IsStatusShown() {
    return window_.findChild<QStatusBar*>("SpawnStatus")->isVisible();
  }
};

TEST_F(UnsavedMarksTest, TheCaptionNamesTheMapAndMarksWhatIsUnsaved) {
  // No map: the caption is the view's, exactly.
  EXPECT_EQ(window_.windowTitle(), "Ostravel: Grey");
  EXPECT_EQ(Shown(), "Ostravel: Grey");
  EXPECT_FALSE(IsStatusShown());

  OpenTheMap();
  EXPECT_EQ(Shown(), QString::fromUtf8("Ostravel: Grey \u2014 five.map"));
  DragSpawn(0, QPoint(300, 200));
  EXPECT_TRUE(window_.isWindowModified());
  EXPECT_EQ(Shown(), QString::fromUtf8("Ostravel: Grey \u2014 five.map*"));
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Shown(), QString::fromUtf8("Ostravel: Grey \u2014 five.map"));
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Shown(), QString::fromUtf8("Ostravel: Grey \u2014 five.map*"));

  // Another view keeps the map in the caption, and the mark.
  LoadView("other.mvf", 8000, 6000, 4000, 3000);
  EXPECT_EQ(Shown(), QString::fromUtf8("Ostravel: Grey \u2014 five.map*"));
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Shown(), QString::fromUtf8("Ostravel: Grey \u2014 five.map"));

  Trigger("CloseMap");
  EXPECT_EQ(window_.windowTitle(), "Ostravel: Grey");
  EXPECT_EQ(Shown(), "Ostravel: Grey");
  EXPECT_FALSE(IsStatusShown());
}

TEST_F(UnsavedMarksTest, UndoAndRedoNameTheirStep) {
  EXPECT_EQ(ActionText("Undo"), "Undo");
  EXPECT_EQ(ActionText("Redo"), "Redo");
  OpenTheMap();
  DragSpawn(1, QPoint(300, 200));
  EXPECT_EQ(ActionText("Undo"), "Undo Move Spawn 1");
  EXPECT_EQ(ActionText("Redo"), "Redo");

  dialogs_.form_answers.push_back(std::vector<std::string>{"1", "2", "3"});
  SetCoordinatesOf(2);
  EXPECT_EQ(ActionText("Undo"), "Undo Set Coordinates of Spawn 2");

  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ActionText("Undo"), "Undo Move Spawn 1");
  EXPECT_EQ(ActionText("Redo"), "Redo Set Coordinates of Spawn 2");
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ActionText("Undo"), "Undo");
  EXPECT_EQ(ActionText("Redo"), "Redo Move Spawn 1");
  // What a screen reader or the status tip gives is the same text.
  EXPECT_EQ(window_.findChild<QAction*>("Redo")->statusTip(),
            "Redo Move Spawn 1");

  // Another map starts without steps.
  OpenTheMap();
  EXPECT_EQ(ActionText("Undo"), "Undo");
  EXPECT_EQ(ActionText("Redo"), "Redo");
}

TEST_F(UnsavedMarksTest, TheStatusLineCountsAndSaysTheLastSave) {
  OpenTheMap();
  EXPECT_TRUE(IsStatusShown());
  EXPECT_EQ(Status("SpawnCount"), "5 spawns");
  EXPECT_EQ(Status("SelectedCount"), "0 selected");
  EXPECT_EQ(Status("LastSave"), "Not saved since opened");
  // The status line takes nothing of the picture at the window's own size.
  EXPECT_GE(MainPic()->height() * 15, window_.main_pic().Height);

  Key(Qt::Key_A, Qt::ControlModifier);  // Select All
  EXPECT_EQ(Status("SelectedCount"), "5 selected");
  Key(Qt::Key_Escape);
  EXPECT_EQ(Status("SelectedCount"), "0 selected");

  DragSpawn(0, QPoint(300, 200));
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(Status("LastSave").startsWith("Saved at "))
      << Status("LastSave").toStdString();

  const MapOnDisk one = WriteMap(dir_.filePath("one.map"), {{1, 2, 3}});
  OpenMap(one.path);
  EXPECT_EQ(Status("SpawnCount"), "1 spawn");
  EXPECT_EQ(Status("SelectedCount"), "0 selected");
  EXPECT_EQ(Status("LastSave"), "Not saved since opened");
}

}  // namespace
}  // namespace coord_finder::testing
