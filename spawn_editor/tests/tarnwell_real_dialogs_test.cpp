// Tarnwell as a user meets it: the real window with Qt's own message boxes
// and file dialog, answered with the mouse and the keyboard while the
// program's event loop runs. After every answer the program must still run
// with its state intact, unless the answer is the one that ends it.

#include <gtest/gtest.h>
#include <stdio.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "spawn_editor/main_window/main_frm.h"
#include "spawn_editor/main_window/messages.h"
#include "spawn_editor/map_file/testing/map_builder.h"
#include "toolkit/qt/program.h"
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/testing/user_script.h"

namespace tarnwell {
namespace {

namespace maps = tarnwell::testing;
using toolkit::testing::AnswerMessageBox;
using toolkit::testing::CancelDialog;
using toolkit::testing::Check;
using toolkit::testing::ChooseFile;
using toolkit::testing::ChooseOnMessageBox;
using toolkit::testing::Click;
using toolkit::testing::HasEndedAfterAll;
using toolkit::testing::IsStillRunningAfterAll;
using toolkit::testing::PressKeyOnMessageBox;
using toolkit::testing::TypeOver;
using toolkit::testing::UserScript;

// Title of the program's own message boxes, matched against each box the script answers.
constexpr char kTitle[] = "Tarnwick";

// Makes `count` spawns whose x runs base, base+1, …; y and z are fixed at 2.5 and -1.25. For
// example, Spawns(3, 1) gives x values 1, 2 and 3, so a later x of 42 or 7 can only come from an
// edit.
std::vector<maps::Spawn> Spawns(int count, float base) {
  std::vector<maps::Spawn> spawns;
  for (int k = 0; k < count; ++k) {
    spawns.push_back({base + static_cast<float>(k), 2.5f, -1.25f});
  }
  return spawns;
}

// Runs the real MainFrm over real Qt dialogs. Steps queued on `user` do nothing until Run or
// RunWith starts the program's event loop.
class TarnwellRealDialogsTest : public ::testing::Test {
 protected:
  // Builds a map holding `spawns` with maps::BuildMap and writes it under the temporary folder,
  // returning its full path.
  QString WriteMap(const QString& name,
                   const std::vector<maps::Spawn>& spawns) {
    maps::MapLayout layout;
    layout.spawns = spawns;
    return WriteBytes(name, maps::BuildMap(layout));
  }
  QString WriteBytes(const QString& name,
                     const std::vector<std::uint8_t>& bytes) {
    // Names may hold a subfolder, as in "gone/save.map" or "maps/last.map", so the folder is made
    // before the bytes are written.
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    maps::WriteBytes(path.toStdString(), bytes);
    return path;
  }

  // Starts the event loop with no map open and plays every queued step.
  UserScript::Outcome Run() {
    return user.Run([this] { return toolkit::RunProgram(dialogs, window); });
  }
  // Runs the program as started with `path` on its command line.
  UserScript::Outcome RunWith(const QString& path) {
    // The step that opens `path` runs inside RunProgram, so whatever that open shows appears over
    // a running window.
    return user.Run([&] {
      return toolkit::RunProgram(dialogs, window,
                                 [&] { window.OpenFile(path); });
    });
  }

  template <typename T>
  T* Control(const char* name) {
    // Looks the control up by object name. A missing one is recorded as a test failure naming it,
    // and the null pointer is still returned.
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QPushButton* Button(const char* name) { return Control<QPushButton>(name); }
  QLineEdit* Box(const char* name) { return Control<QLineEdit>(name); }
  QStringList ListItems() {
    // Collects the item texts of the spawn list; these are spawn numbers counted from 0, not
    // coordinates.
    QStringList items;
    auto* list = Control<QComboBox>("spawncmb");
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
  }
  // Opens a map through the real file dialog.
  void OpenMap(const QString& path) {
    // Queues a click on the open button, then picks `path` in the file dialog it shows.
    user.Then(Click(Button("Command1"))).Then(ChooseFile(path));
  }

  // Declared before the window so that the maps stay on disk for as long as the window may touch
  // them.
  QTemporaryDir dir;
  // Must come before `window`, which is built with a reference to it. Members are made in
  // declaration order.
  toolkit::QtDialogs dialogs{QString::fromLatin1(kProgramTitle)};
  MainFrm window{dialogs};
  UserScript user;
};

// A map that cannot be found raises a box owned by the main window. After Ok, nothing is loaded
// and the window stays usable.
TEST_F(TarnwellRealDialogsTest, MissingFileIsReportedAndTheProgramGoesOn) {
  OpenMap(dir.filePath("missing.map"));
  // The middle lambda holds this step back until the active modal widget is a QMessageBox; only
  // then does the last one check the box's parent.
  user.Then({"the box belongs to the window",
             [] {
               return qobject_cast<QMessageBox*>(
                          QApplication::activeModalWidget()) != nullptr;
             },
             [&] {
               EXPECT_EQ(QApplication::activeModalWidget()->parentWidget(),
                         &window);
             }})
      .Then(AnswerMessageBox("File does not exist", "File not Found",
                             QMessageBox::Ok))
      .Then(Check("nothing opened", [&] {
        EXPECT_EQ(Box("mapfile")->text(), "");
        EXPECT_TRUE(ListItems().isEmpty());
        EXPECT_TRUE(window.isEnabled());
      }));
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

// An empty file fails to read. The table, list and path of the previous good map must survive that
// failure.
TEST_F(TarnwellRealDialogsTest, TwoOpensThenAMalformedMapKeepTheLastGoodOne) {
  const QString first = WriteMap("first.map", Spawns(3, 1));
  const QString second = WriteMap("second.map", Spawns(5, 10));
  const QString empty = WriteBytes("empty.map", {});
  OpenMap(first);
  user.Then(Check("first map shown", [&] {
    EXPECT_EQ(Box("mapfile")->text(), first);
    // Three spawns give the list items 0, 1 and 2.
    EXPECT_EQ(ListItems(), QStringList({"0", "1", "2"}));
  }));
  OpenMap(second);
  user.Then(Check("second map shown", [&] {
    EXPECT_EQ(Box("mapfile")->text(), second);
    EXPECT_EQ(ListItems().size(), 5);
    // With five spawns, the range end box is set to the last number, 4.
    EXPECT_EQ(Box("totxt")->text(), "4");
  }));
  OpenMap(empty);
  user.Then(AnswerMessageBox("Error Reading Map File", kTitle, QMessageBox::Ok))
      .Then(Check("second map kept", [&] {
        EXPECT_EQ(Box("mapfile")->text(), second);
        EXPECT_EQ(ListItems().size(), 5);
        EXPECT_EQ(window.table().Spawns.size(), 5u);
        EXPECT_TRUE(window.isEnabled());
      }));
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

// A name typed without a folder is resolved in the dialog's starting folder. After `shown` opens,
// that folder is the temporary one, so ".dot.map" there is the file that opens.
TEST_F(TarnwellRealDialogsTest, ADotFileTypedIntoTheDialogOpens) {
  // The dialog lists no dot files; a user who knows one types its name,
  // here in the folder the dialog starts in: that of the last map.
  const QString shown = WriteMap("shown.map", Spawns(2, 1));
  const QString dot = WriteMap(".dot.map", Spawns(3, 7));
  OpenMap(shown);
  OpenMap(".dot.map");
  user.Then(Check("the dot file is open", [&] {
    EXPECT_EQ(Box("mapfile")->text(), dot);
    EXPECT_EQ(window.table().Spawns.size(), 3u);
    // Three spawns, so the last number is 2.
    EXPECT_EQ(Box("totxt")->text(), "2");
  }));
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

// Before any map is read, Change Range fails on its empty boxes. Letters in the x box fail it too.
TEST_F(TarnwellRealDialogsTest, EveryBoxOfChangeRangeLeavesTheProgramRunning) {
  const QString map = WriteMap("range.map", Spawns(3, 1));
  // Empty range boxes are no numbers.
  user.Then(Click(Button("changecmb")))
      .Then(AnswerMessageBox("Unknow Error", kTitle, QMessageBox::Ok));
  OpenMap(map);
  // Range end 9 with three spawns: spawns up to 2 get x 7, then number 3 is past the end and
  // raises the range error. The x already stored is kept.
  user.Then(TypeOver(Box("Changex"), "abc"))
      .Then(Click(Button("changecmb")))
      .Then(AnswerMessageBox("Unknow Error", kTitle, QMessageBox::Ok))
      .Then(TypeOver(Box("Changex"), "7"))
      .Then(TypeOver(Box("totxt"), "9"))
      .Then(Click(Button("changecmb")))
      .Then(AnswerMessageBox("Error Check your Number inputs in Range", kTitle,
                             QMessageBox::Ok))
      .Then(Check("what was stored before the bad number stays", [&] {
        EXPECT_EQ(window.table().Spawns[2].x, 7);
        EXPECT_EQ(Box("mapfile")->text(), map);
        EXPECT_TRUE(window.isEnabled());
      }));
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

// Reset asks first. With no map read, Yes leads to the error box because there are no read values
// to put back.
TEST_F(TarnwellRealDialogsTest, EveryBoxOfResetLeavesTheProgramRunning) {
  const QString map = WriteMap("reset.map", Spawns(2, 1));
  const char* question = "Are you Sure you want to Set all the values";
  user.Then(Click(Button("resetcmd")))
      .Then(AnswerMessageBox(question, "Reset?", QMessageBox::Yes))
      .Then(AnswerMessageBox("Errorr Check Values", kTitle, QMessageBox::Ok));
  OpenMap(map);
  // After 42 is stored, No leaves it in place. Yes restores the read x of spawn 0, which Spawns(2,
  // 1) made 1.
  user.Then(TypeOver(Box("Changex"), "42"))
      .Then(Click(Button("changecmb")))
      .Then(Click(Button("resetcmd")))
      .Then(AnswerMessageBox(question, "Reset?", QMessageBox::No))
      .Then(Check("No keeps the change",
                  [&] { EXPECT_EQ(window.table().Spawns[0].x, 42); }))
      .Then(Click(Button("resetcmd")))
      .Then(AnswerMessageBox(question, "Reset?", QMessageBox::Yes))
      .Then(Check("Yes puts back what was read", [&] {
        EXPECT_EQ(window.table().Spawns[0].x, 1);
        EXPECT_TRUE(window.isEnabled());
      }));
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

// The first save runs with no map open. The second runs after the map's folder has been deleted,
// so writing cannot succeed. Both times the edit and the window must remain.
TEST_F(TarnwellRealDialogsTest, FailedSavesKeepTheProgramAndEveryEdit) {
  const QString map = WriteMap("gone/save.map", Spawns(2, 1));
  user.Then(Click(Button("savecmb")))
      .Then(AnswerMessageBox("Unknow Error: No map is open", kTitle,
                             QMessageBox::Ok));
  OpenMap(map);
  user.Then(TypeOver(Box("Changex"), "42"))
      .Then(Click(Button("changecmb")))
      .Then(Check(
          "the map's folder goes away",
          [&] { ASSERT_TRUE(QDir(dir.filePath("gone")).removeRecursively()); }))
      .Then(Click(Button("savecmb")))
      .Then(AnswerMessageBox("Unknow Error: ", kTitle, QMessageBox::Ok))
      .Then(Check("window usable, edit kept", [&] {
        EXPECT_TRUE(window.isEnabled());
        EXPECT_EQ(window.table().Spawns[0].x, 42);
        EXPECT_EQ(Box("mapfile")->text(), map);
      }));
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

// A save that succeeds shows its box and then ends the program. The file must then equal a freshly
// built map holding the edited values.
TEST_F(TarnwellRealDialogsTest, ASuccessfulSaveSaysSoAndEnds) {
  const QString map = WriteMap("done.map", Spawns(2, 1));
  OpenMap(map);
  user.Then(TypeOver(Box("Changex"), "42"))
      .Then(Click(Button("changecmb")))
      .Then(Click(Button("savecmb")))
      .Then(AnswerMessageBox("Ta Da Done!! Sign Map", kTitle, QMessageBox::Ok));
  EXPECT_TRUE(HasEndedAfterAll(Run()));
  const std::vector<std::uint8_t> saved = maps::ReadBytes(map.toStdString());
  maps::MapLayout expected_layout;
  expected_layout.spawns = Spawns(2, 1);
  // Both spawns were in the range, and y and z came from the other two change boxes, so 2.5 and
  // -1.25 both become 0.
  for (maps::Spawn& spawn : expected_layout.spawns) spawn = {42, 0, 0};
  EXPECT_EQ(saved, maps::BuildMap(expected_layout));
}

// Another program saves the map between Open Map and Save Map: the real
// question comes up; Cancel keeps both its map and the edit, Write Over
// writes over.
TEST_F(TarnwellRealDialogsTest, AMapChangedOnDiskIsWrittenOverOnlyOnWriteOver) {
  const QString map = WriteMap("changed.map", Spawns(2, 1));
  // The other program's version moves x to 500 and 501, so its bytes differ from both the read map
  // and the edited one.
  const std::vector<std::uint8_t> theirs = [] {
    maps::MapLayout layout;
    layout.spawns = Spawns(2, 500);
    return maps::BuildMap(layout);
  }();
  // The question names the file by its name alone.
  const QString question =
      "Another program changed changed.map since it was opened.";
  OpenMap(map);
  user.Then(TypeOver(Box("Changex"), "42"))
      .Then(Click(Button("changecmb")))
      .Then(Check("another program saves the map",
                  [&] {
                    // The new bytes go to a side file that is renamed over the map, replacing it
                    // in one step the way a save through a temporary file does.
                    const QString copy = WriteBytes("changed.map.new", theirs);
                    ASSERT_EQ(::rename(QFile::encodeName(copy).constData(),
                                       QFile::encodeName(map).constData()),
                              0);
                  }))
      .Then(Click(Button("savecmb")))
      .Then(ChooseOnMessageBox(question, kTitle, "Cancel"))
      .Then(Check("nothing written, the edit kept",
                  [&] {
                    // Cancel writes nothing: the disk still holds the other program's bytes.
                    EXPECT_EQ(maps::ReadBytes(map.toStdString()), theirs);
                    EXPECT_EQ(window.table().Spawns[0].x, 42);
                    EXPECT_TRUE(window.isEnabled());
                  }))
      .Then(Click(Button("savecmb")))
      .Then(ChooseOnMessageBox(question, kTitle, "Write Over"))
      .Then(AnswerMessageBox("Ta Da Done!! Sign Map", kTitle, QMessageBox::Ok));
  EXPECT_TRUE(HasEndedAfterAll(Run()));
  // Change Range gave both spawns the three boxes' values.
  maps::MapLayout expected_layout;
  expected_layout.spawns = {{42, 0, 0}, {42, 0, 0}};
  EXPECT_EQ(maps::ReadBytes(map.toStdString()),
            maps::BuildMap(expected_layout));
}

// Merge, taken at the keyboard, keeps the other program's change to spawn 1
// and writes the user's spawn 0 over it.
TEST_F(TarnwellRealDialogsTest, MergeAtTheKeyboardKeepsTheOtherProgramsChange) {
  // Here the other program only sets spawn 1's z to 500.
  const QString map = WriteMap("merged.map", Spawns(2, 1));
  const std::vector<std::uint8_t> theirs = [] {
    maps::MapLayout layout;
    layout.spawns = Spawns(2, 1);
    layout.spawns[1].z = 500;
    return maps::BuildMap(layout);
  }();
  OpenMap(map);
  // Range end 0 limits Change Range to spawn 0, so the user's edit and the other program's change
  // touch different spawns.
  user.Then(TypeOver(Box("totxt"), "0"))
      .Then(TypeOver(Box("Changex"), "42"))
      .Then(Click(Button("changecmb")))
      .Then(Check("another program saves the map",
                  [&] {
                    const QString copy = WriteBytes("merged.map.new", theirs);
                    ASSERT_EQ(::rename(QFile::encodeName(copy).constData(),
                                       QFile::encodeName(map).constData()),
                              0);
                  }))
      .Then(Click(Button("savecmb")))
      .Then(PressKeyOnMessageBox(
          "Another program changed merged.map since it was opened.", kTitle,
          Qt::Key_M, Qt::AltModifier))
      .Then(AnswerMessageBox("Ta Da Done!! Sign Map", kTitle, QMessageBox::Ok));
  EXPECT_TRUE(HasEndedAfterAll(Run()));
  maps::MapLayout expected_layout;
  expected_layout.spawns = Spawns(2, 1);
  // Spawn 0 takes the user's values. Spawn 1 keeps the read x and y plus the other program's z of
  // 500.
  expected_layout.spawns[0] = {42, 0, 0};
  expected_layout.spawns[1].z = 500;
  EXPECT_EQ(maps::ReadBytes(map.toStdString()),
            maps::BuildMap(expected_layout));
}

// Starting with a map on the command line fills the path box, the list and the range end exactly
// as the file dialog would.
TEST_F(TarnwellRealDialogsTest, StartedWithAMapItIsOpen) {
  const QString map = WriteMap("start.map", Spawns(3, 1));
  user.Then(Check("the map is open", [&] {
    EXPECT_EQ(Box("mapfile")->text(), map);
    EXPECT_EQ(ListItems(), QStringList({"0", "1", "2"}));
    EXPECT_EQ(Box("totxt")->text(), "2");
  }));
  EXPECT_TRUE(IsStillRunningAfterAll(RunWith(map)));
}

// Each case gets a window and dialogs of its own, so the first failed start leaves nothing behind
// for the second.
TEST_F(TarnwellRealDialogsTest, StartedWithAMissingOrMalformedMapItSaysSo) {
  const QString empty = WriteBytes("empty.map", {});
  const struct {
    QString path;
    const char* text;
    const char* title;
  } cases[] = {
      {dir.filePath("missing.map"), "File does not exist", "File not Found"},
      {empty, "Error Reading Map File", kTitle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    toolkit::QtDialogs d{QString::fromLatin1(kProgramTitle)};
    MainFrm frm{d};
    UserScript script;
    // The box must appear over a window that is already visible and must be owned by it.
    script
        .Then({"the box stands over the shown window",
               [] { return QApplication::activeModalWidget() != nullptr; },
               [&] {
                 EXPECT_TRUE(frm.isVisible());
                 EXPECT_EQ(QApplication::activeModalWidget()->parentWidget(),
                           &frm);
               }})
        .Then(AnswerMessageBox(c.text, c.title, QMessageBox::Ok))
        .Then(Check("nothing open, the window stays", [&] {
          EXPECT_EQ(frm.findChild<QLineEdit*>("mapfile")->text(), "");
          EXPECT_TRUE(frm.isVisible());
          EXPECT_TRUE(frm.isEnabled());
        }));
    EXPECT_TRUE(IsStillRunningAfterAll(script.Run([&] {
      return toolkit::RunProgram(d, frm, [&] { frm.OpenFile(c.path); });
    })));
  }
}

// The folder of the last opened map is remembered beyond the window that opened it. A later
// window's file dialog starts there.
TEST_F(TarnwellRealDialogsTest, TheFileDialogOpensInTheLastMapsFolder) {
  const QString map = WriteMap("maps/last.map", Spawns(2, 1));
  const QString folder = QFileInfo(map).absolutePath();
  // Opened at one start; the dialog of the next start begins there.
  {
    toolkit::QtDialogs d{QString::fromLatin1(kProgramTitle)};
    MainFrm first_start{d};
    first_start.OpenFile(map);
  }
  user.Then(Click(Button("Command1")))
      .Then({"the dialog starts in the map's folder",
             [] {
               return qobject_cast<QFileDialog*>(
                          QApplication::activeModalWidget()) != nullptr;
             },
             [&] {
               auto* dialog = qobject_cast<QFileDialog*>(
                   QApplication::activeModalWidget());
               // Compared as absolute paths, so the folder must match the map's own folder.
               EXPECT_EQ(dialog->directory().absolutePath(), folder);
             }})
      .Then(CancelDialog());
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

// Closing the main window ends the program with no question asked.
TEST_F(TarnwellRealDialogsTest, ClosingTheWindowEndsAtOnce) {
  user.Then(Check("close the window", [&] { window.close(); }));
  EXPECT_TRUE(HasEndedAfterAll(Run()));
}

}  // namespace
}  // namespace tarnwell
