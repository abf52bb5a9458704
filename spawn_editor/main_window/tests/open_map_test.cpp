/*
 * Tests Open Map and the spawn list it fills. A good map fills the list with spawn numbers and the
 * From/To range with 0 and the last index, while a cancelled dialog, a missing file, a folder or
 * an unreadable map leaves everything shown as it was. Snapshot gathers every text, item and spawn
 * that opening could change, so tests can compare it before and after. Further tests cover
 * replacing one map with another, a large list arriving in one insertion, picking by mouse and
 * arrow keys, and typing that must change nothing.
 */
#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "spawn_editor/main_window/tests/main_frm_fixture.h"

namespace tarnwell {
namespace {

using Kind = toolkit::ScriptedDialogs::Kind;

// These are the list items expected for a map of `count` spawns: "0" up to count - 1.
QStringList Numbers(int count) {
  QStringList items;
  for (int i = 0; i < count; ++i) items << QString::number(i);
  return items;
}

class OpenMapTest : public MainFrmTest {
 protected:
  // Everything that opening a map may change, to see that nothing did.
  struct Shown {
    QString mapfile, combo, from, to, x;
    QStringList items;
    std::vector<Coords> spawns;
    bool operator==(const Shown&) const = default;
  };
  Shown Snapshot() {
    return {Text("mapfile"),
            SpawnList()->currentText(),
            Text("fromtxt"),
            Text("totxt"),
            Text("txtx"),
            ListItems(),
            CoordsOf(window.table().Spawns)};
  }
};

TEST_F(OpenMapTest, SixteenSpawnsFillTheListAndTheRange) {
  const auto spawns = NumberedSpawns(16);
  const std::string path = WriteMap("sixteen.map", spawns);
  OpenMap(path);

  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].kind, Kind::kShowOpen);
  // The open dialog is asked with its filter written as description|pattern.
  EXPECT_EQ(dialogs.calls[0].text, "Map Files (*.map)|*.map");
  EXPECT_EQ(Text("mapfile").toStdString(), path);
  EXPECT_EQ(ListItems(), Numbers(16));
  EXPECT_EQ(SpawnList()->currentText(), "Spawn Number");
  EXPECT_EQ(Text("fromtxt"), "0");
  // To is 15, the last index of sixteen spawns, not the count.
  EXPECT_EQ(Text("totxt"), "15");
  // No item has been picked yet, so the shown x keeps its starting "0".
  EXPECT_EQ(Text("txtx"), "0");
  EXPECT_EQ(CoordsOf(window.table().Spawns), CoordsOf(spawns));
  EXPECT_TRUE(window.isEnabled());
  EXPECT_FALSE(dialogs.ended());
}

TEST_F(OpenMapTest, CancelMissingFileOrFolderChangeNothing) {
  // The folder is named like a map, so a path that exists but is not a file must be refused just
  // like a missing one.
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.map"));
  struct Case {
    std::string answer;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"", {}},
      {PathOf("missing.map"), {"File does not exist"}},
      {PathOf("folder.map"), {"File does not exist"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    dialogs.calls.clear();
    const Shown before = Snapshot();
    OpenMap(c.answer);
    EXPECT_EQ(dialogs.messages(), c.messages);
    if (!c.messages.empty()) {
      EXPECT_EQ(dialogs.calls.back().title, "File not Found");
      EXPECT_EQ(dialogs.calls.back().buttons, toolkit::kExclamation);
    }
    EXPECT_EQ(Snapshot(), before);
    // The table stays empty throughout, since no map is opened in this test.
    EXPECT_TRUE(window.table().empty());
  }
}

TEST_F(OpenMapTest, BadMapIsReportedAndKeepsWhatWasOpen) {
  const std::string good = WriteMap("good.map", NumberedSpawns(16));
  OpenMap(good);
  TypeInto("fromtxt", "3");
  // The changed From and the picked item make a state that the failed open must leave untouched.
  PickItem(2);
  const Shown before = Snapshot();

  // Cut short inside the index, so the reader runs off the end.
  const std::string bad = PathOf("bad.map");
  maps::WriteBytes(bad, std::vector<std::uint8_t>(120, 0));
  dialogs.calls.clear();
  OpenMap(bad);

  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_TRUE(dialogs.messages()[0].starts_with("Error Reading Map File\r\n"))
      << dialogs.messages()[0];
  // The prefix is 24 characters, "Error Reading Map File" plus \r\n, so a longer message carries a
  // reason after it.
  EXPECT_GT(dialogs.messages()[0].size(), 24u) << "the reason is missing";
  EXPECT_EQ(dialogs.calls.back().title, "Tarnwick");
  EXPECT_EQ(dialogs.calls.back().buttons, toolkit::kExclamation);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Text("mapfile").toStdString(), good);
  EXPECT_TRUE(window.isEnabled());
  EXPECT_FALSE(dialogs.ended());
}

TEST_F(OpenMapTest, SecondMapReplacesTheListAndKeepsTheShownTexts) {
  OpenMap(WriteMap("first.map", NumberedSpawns(16)));
  // Item 12 exists only in the first map; after the second opens, the field and x still show 12
  // and 12.5, because refilling the list restores the shown text and nothing picks again.
  PickItem(12);
  const std::string second = WriteMap("second.map", NumberedSpawns(10));
  OpenMap(second);

  EXPECT_EQ(ListItems(), Numbers(10));
  EXPECT_EQ(SpawnList()->currentText(), "12");
  EXPECT_EQ(Text("txtx"), "12.5");
  EXPECT_EQ(Text("mapfile").toStdString(), second);
  // To follows the new map, so 10 spawns give 9.
  EXPECT_EQ(Text("totxt"), "9");
  EXPECT_EQ(window.table().Spawns.size(), 10u);
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(OpenMapTest, ManySpawnsReachTheListInOneInsertion) {
  // Row by row, every insertion is announced on its own and a large map
  // freezes the window; the whole list must arrive at once.
  int insertions = 0;
  // rowsInserted fires once per model insertion, so the count must rise by exactly one per open
  // (1, then 2), even though the second open first clears 5000 items.
  QObject::connect(SpawnList()->model(), &QAbstractItemModel::rowsInserted,
                   [&insertions] { ++insertions; });
  const std::string path = WriteMap("many.map", NumberedSpawns(5000));
  for (int open = 1; open <= 2; ++open) {
    OpenMap(path);
    EXPECT_EQ(insertions, open);
    EXPECT_EQ(ListItems(), Numbers(5000));
    EXPECT_EQ(SpawnList()->currentText(), "Spawn Number");
    EXPECT_EQ(Text("fromtxt"), "0");
    EXPECT_EQ(Text("totxt"), "4999");
  }
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(OpenMapTest, PickingAnItemShowsItsCoordinates) {
  OpenMap(WriteMap("sixteen.map", NumberedSpawns(16)));
  // Spawn 3 is (3.5, -6.75, 100.375): 3 + 0.5, -2.25 × 3 and 100 + 0.125 × 3.
  PickItem(3);
  EXPECT_EQ(SpawnList()->currentText(), "3");
  EXPECT_EQ(Text("txtx"), "3.5");
  EXPECT_EQ(Text("txty"), "-6.75");
  EXPECT_EQ(Text("txtz"), "100.375");

  // The last item needs the list scrolled; the arrow keys pick as well.
  PickItem(15);
  EXPECT_EQ(Text("txtx"), "15.5");
  // Up from item 15 picks item 14, so x shows 14.5.
  QTest::keyClick(SpawnList(), Qt::Key_Up);
  EXPECT_EQ(Text("txtx"), "14.5");
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(OpenMapTest, TypingIntoTheListOrTheShownBoxesChangesNothing) {
  const auto spawns = NumberedSpawns(16);
  OpenMap(WriteMap("sixteen.map", spawns));
  // Typing 3 and Return into the list's field must not pick spawn 3, so y and z keep their
  // starting 0.
  TypeInto(SpawnList()->lineEdit(), "3");
  QTest::keyClick(SpawnList()->lineEdit(), Qt::Key_Return);
  // Leaving the field must not count as a pick either.
  Box("txty")->setFocus();
  // x is typed over after the field is left, yet the table keeps every spawn, so the shown boxes
  // only display values.
  TypeInto("txtx", "99");
  EXPECT_EQ(Text("txty"), "0");
  EXPECT_EQ(Text("txtz"), "0");
  EXPECT_EQ(CoordsOf(window.table().Spawns), CoordsOf(spawns));
  EXPECT_EQ(ListItems(), Numbers(16));
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(OpenMapTest, PickedValuesStayUntilPickedAgain) {
  OpenMap(WriteMap("sixteen.map", NumberedSpawns(16)));
  PickItem(3);
  TypeInto("fromtxt", "3");
  TypeInto("totxt", "3");
  TypeInto("Changex", "1");
  Click("changecmb");
  // After the change, spawn 3's x is 1 in the table, but the box keeps 3.5 until the item is
  // picked again.
  EXPECT_EQ(Text("txtx"), "3.5");
  PickItem(3);
  EXPECT_EQ(Text("txtx"), "1");
}

TEST_F(OpenMapTest, ClosingTheWindowEndsTheProgram) {
  // Closing must end the program without showing any message.
  window.close();
  EXPECT_TRUE(dialogs.ended());
  EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
}  // namespace tarnwell
