// Another program's change to the open map is picked up: read again at once
// when nothing is unsaved, merged with the unsaved moves when something is
// (values both changed asked about once, Decide Later leaving the bar), and
// a map gone from disk or no longer a map loses nothing. The window's own
// saves are no change.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"
#include "toolkit/core/conversions.h"

namespace coord_finder::testing {
namespace {

// How long a change may take to show: a second, as a user waits for it.
constexpr int kWithinMs = 1000;

class MapOnDiskTest : public SpawnWindowTest {
 protected:
  // Another program sets the x of spawns k to `last`, as `maptool set` does
  // it: a process of its own, which replaces the map whole.
  void SetXElsewhere(int k, double x, int last = -1) {
    QProcess tool;
    tool.start(QStringLiteral(MAPTOOL_PATH),
               {QStringLiteral("set"), QString::fromStdString(map_.path),
                QStringLiteral("--from"), QString::number(k),
                QStringLiteral("--to"), QString::number(last < 0 ? k : last),
                QStringLiteral("--x"), QString::number(x)});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  }

  QWidget* Bar() { return window_.findChild<QWidget*>("DiskChangeBar"); }
  QString BarText() {
    return window_.findChild<QLabel*>("DiskChangeText")->text();
  }
  bool IsBarShown() { return Bar()->isVisible(); }
  void Click(const char* button) {
    auto* found = window_.findChild<QPushButton*>(button);
    ASSERT_NE(found, nullptr) << button;
    ASSERT_TRUE(found->isVisible()) << button;
    QTest::mouseClick(found, Qt::LeftButton);
  }
  QString News() { return window_.findChild<QLabel*>("DiskNews")->text(); }
  const tarnwell::SpawnPoint& Spawn(int k) {
    return window_.spawn_layer().Spawn(k);
  }
  // Whether `shown` holds within the time a change may take to show.
  bool SeenWithin(const std::function<bool()>& shown) {
    return QTest::qWaitFor(shown, kWithinMs);
  }
  // Lets the watch see whatever there is to see, for as long as a change
  // may take.
  void LetTheWatchLook() { QTest::qWait(kWithinMs); }

  int YesNoQuestions() const {
    int asked = 0;
    for (const auto& call : dialogs_.calls) {
      if (toolkit::AsksYesNo(call.buttons)) ++asked;
    }
    return asked;
  }
};

TEST_F(MapOnDiskTest, WithNothingUnsavedAChangeIsReadAgainAndShown) {
  OpenTheMap();
  const QPoint before = MarkerOf(1);
  SetXElsewhere(1, 1500);
  ASSERT_TRUE(SeenWithin([&] { return Spawn(1).x == 1500; }));
  EXPECT_FALSE(window_.spawn_layer().IsModified());
  EXPECT_FALSE(IsBarShown());
  EXPECT_TRUE(News().startsWith("Read again at ")) << News().toStdString();
  EXPECT_TRUE(dialogs_.calls.empty());
  // The marker has followed.
  const QImage shot = Shot();
  EXPECT_EQ(shot.pixelColor(MarkerOf(1)), QColor(255, 214, 0));
  EXPECT_NE(shot.pixelColor(before), QColor(255, 214, 0));

  // And the next change too: the map replaced is watched anew.
  SetXElsewhere(1, -1500);
  ASSERT_TRUE(SeenWithin([&] { return Spawn(1).x == -1500; }));
}

// Decide Later on a value both changed: the bar offers Reload and Keep Mine
// as it did before anything was merged.
TEST_F(MapOnDiskTest, DecidedLaterTheBarOffersReloadAndKeepMine) {
  OpenTheMap();
  DragSpawn(0, QPoint(300, 200));
  const tarnwell::SpawnPoint moved = window_.spawn_layer().Spawn(0);
  dialogs_.choose_answers.push_back(2);
  SetXElsewhere(0, 1500);
  ASSERT_TRUE(SeenWithin([&] { return IsBarShown(); }));
  ASSERT_EQ(dialogs_.calls.size(), 1u);
  EXPECT_EQ(dialogs_.calls[0].kind, toolkit::ScriptedDialogs::Kind::kChoose);
  EXPECT_EQ(dialogs_.calls[0].default_answer, 2);
  EXPECT_TRUE(BarText().contains("five.map was changed on disk"))
      << BarText().toStdString();
  // Nothing is read or lost until the user says.
  EXPECT_EQ(window_.spawn_layer().Spawn(0).x, moved.x);
  EXPECT_EQ(window_.spawn_layer().Spawn(1).x, -1000);
  EXPECT_TRUE(window_.spawn_layer().IsModified());
  EXPECT_TRUE(News().isEmpty()) << News().toStdString();
  dialogs_.calls.clear();

  // Reload asks first; No keeps the moves.
  Click("Reload");
  ASSERT_EQ(YesNoQuestions(), 1);
  EXPECT_EQ(dialogs_.calls.back().text,
            "Reading five.map again loses the changes that are not saved. "
            "Read it again?");
  EXPECT_EQ(window_.spawn_layer().Spawn(0).x, moved.x);
  EXPECT_TRUE(IsBarShown());

  // Keep Mine: the bar goes, and the next save asks before writing over.
  Click("KeepMine");
  EXPECT_FALSE(IsBarShown());
  LetTheWatchLook();
  EXPECT_FALSE(IsBarShown()) << "the same change said twice";
  const std::vector<std::uint8_t> theirs = OnDisk();
  dialogs_.calls.clear();
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(YesNoQuestions(), 1);
  EXPECT_EQ(OnDisk(), theirs);
  EXPECT_TRUE(window_.spawn_layer().IsModified());

  // Another change asks again, and closing the box brings the bar back;
  // Reload and Yes read it.
  SetXElsewhere(2, 1800);
  ASSERT_TRUE(SeenWithin([&] { return IsBarShown(); }));
  EXPECT_EQ(dialogs_.calls.back().kind,
            toolkit::ScriptedDialogs::Kind::kChoose);
  EXPECT_EQ(window_.spawn_layer().Spawn(2).x, 1000);
  dialogs_.msgbox_answers.push_back(toolkit::kYes);
  Click("Reload");
  EXPECT_FALSE(IsBarShown());
  EXPECT_FALSE(window_.spawn_layer().IsModified());
  EXPECT_EQ(window_.spawn_layer().Spawn(0).x, 1500);
  EXPECT_EQ(window_.spawn_layer().Spawn(1).x, -1000);
  EXPECT_EQ(window_.spawn_layer().Spawn(2).x, 1800);
  EXPECT_TRUE(News().startsWith("Read again at "));
}

// A change on disk while moves are unsaved, merged in: theirs elsewhere is
// taken without a question; a value both changed is asked about once and
// settled as the user says. Then Edit > Undo lands on the file as it is on
// disk, Redo on the merge, and a save writes the user's move over theirs.
struct MergeOutcome {
  const char* name;
  int theirs_last;  // the other program sets the x of spawns 1 ... this
  int answer;       // to the question about conflicts; -1 when none is asked
  const char* news;
  bool is_x_theirs;  // whether spawn 0's x is theirs after the merge
};

void PrintTo(const MergeOutcome& outcome, std::ostream* os) {
  *os << outcome.name;
}

class MergedTest : public MapOnDiskTest,
                   public ::testing::WithParamInterface<MergeOutcome> {
 protected:
  bool IsMarkerAt(QPoint pixel) {
    return Shot().pixelColor(pixel) == QColor(255, 214, 0);
  }
};

TEST_P(MergedTest, KeepsTheMovesTakesTheirsAndUndoLandsOnTheFile) {
  const MergeOutcome& outcome = GetParam();
  OpenTheMap();
  DragSpawn(0, QPoint(300, 200));
  ASSERT_TRUE(window_.spawn_layer().IsModified());
  const tarnwell::SpawnPoint moved = Spawn(0);
  Key(Qt::Key_L, Qt::ControlModifier);
  const QPoint was_at = MarkerOf(1);
  if (outcome.answer >= 0) dialogs_.choose_answers.push_back(outcome.answer);
  SetXElsewhere(outcome.theirs_last == 1 ? 1 : 0, 1500, 1);
  ASSERT_TRUE(SeenWithin([&] { return !News().isEmpty(); }));
  const std::vector<std::uint8_t> theirs = OnDisk();

  EXPECT_EQ(News(), outcome.news);
  EXPECT_FALSE(IsBarShown());
  if (outcome.answer < 0) {
    EXPECT_TRUE(dialogs_.calls.empty());
  } else {
    ASSERT_EQ(dialogs_.calls.size(), 1u);
    const auto& asked = dialogs_.calls[0];
    EXPECT_EQ(asked.text,
              "Another program changed five.map where you changed it too:\r\n"
              "spawn 0's X: as opened 0, yours " +
                  toolkit::NumberToText(moved.x).toStdString() +
                  ", theirs 1500\r\nKeep Mine keeps your values there, Take "
                  "Theirs takes the other program's; either takes the rest "
                  "of its changes. Decide Later leaves both as they are.");
    EXPECT_EQ(asked.labels,
              std::vector<std::string>(
                  {"Keep &Mine", "Take &Theirs", "&Decide Later"}));
    EXPECT_EQ(asked.default_answer, 2);
  }
  // Theirs shown for spawn 1, in the list and on the picture; the move kept.
  const double merged_x = outcome.is_x_theirs ? 1500 : moved.x;
  EXPECT_EQ(Spawn(1).x, 1500);
  EXPECT_EQ(Listed(1, 1), "1500");
  EXPECT_TRUE(IsMarkerAt(MarkerOf(1)));
  EXPECT_FALSE(IsMarkerAt(was_at));
  EXPECT_EQ(Spawn(0).x, merged_x);
  EXPECT_EQ(Spawn(0).y, moved.y);
  EXPECT_EQ(Listed(0, 1), toolkit::NumberToText(merged_x));
  EXPECT_TRUE(window_.spawn_layer().IsModified());

  // Undo: the file as it is on disk, nothing the file never held.
  Trigger("Undo");
  EXPECT_EQ(Spawn(0).x,
            outcome.theirs_last == 1 && outcome.answer < 0 ? 0 : 1500);
  EXPECT_EQ(Spawn(0).y, 0);
  EXPECT_EQ(Spawn(1).x, 1500);
  EXPECT_EQ(Listed(0, 2), "0");
  EXPECT_TRUE(IsMarkerAt(MarkerOf(1)));
  EXPECT_FALSE(window_.spawn_layer().IsModified());
  EXPECT_TRUE(News().isEmpty()) << News().toStdString();

  // Redo and save: the move over theirs, byte for byte.
  Trigger("Redo");
  EXPECT_EQ(Spawn(0).x, merged_x);
  EXPECT_EQ(Spawn(0).y, moved.y);
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(window_.spawn_layer().IsModified());
  EXPECT_EQ(OnDisk(), WithXY(theirs, 0, merged_x, moved.y));
  EXPECT_EQ(dialogs_.calls.size(), outcome.answer < 0 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, MergedTest,
    ::testing::Values(
        MergeOutcome{"MergedSilently", 1, -1,
                     "spawn 1's X changed on disk: taken", false},
        MergeOutcome{"ConflictKeptMine", 0, 0,
                     "spawn 1's X changed on disk: taken; spawn 0's X: yours "
                     "kept",
                     false},
        MergeOutcome{"TookTheirs", 0, 1,
                     "spawn 0's X and spawn 1's X changed on disk: taken",
                     true}),
    [](const ::testing::TestParamInfo<MergeOutcome>& info) {
      return std::string(info.param.name);
    });

// A map of another spawn layout cannot be merged: the bar says it changed,
// as before anything was merged, and nothing is taken.
TEST_F(MapOnDiskTest, AnotherLayoutCannotBeMergedAndKeepsTheBar) {
  OpenTheMap();
  DragSpawn(0, QPoint(300, 200));
  const tarnwell::SpawnPoint moved = Spawn(0);
  std::vector<maps::Spawn> four = FiveSpawns();
  four.pop_back();
  const QString other = dir_.filePath("four.map");
  WriteMap(other, four);
  ASSERT_TRUE(QFile::remove(QString::fromStdString(map_.path)));
  ASSERT_TRUE(QFile::rename(other, QString::fromStdString(map_.path)));
  ASSERT_TRUE(SeenWithin([&] {
    return IsBarShown() && BarText().contains("was changed on disk");
  }));
  EXPECT_TRUE(window_.findChild<QPushButton*>("Reload")->isVisible());
  EXPECT_FALSE(window_.findChild<QPushButton*>("Merge")->isVisible());
  // The bar says why the change cannot be merged.
  EXPECT_TRUE(
      BarText().contains("cannot be merged: theirs is 52 bytes shorter"))
      << BarText().toStdString();
  EXPECT_TRUE(dialogs_.calls.empty());
  EXPECT_EQ(window_.spawn_layer().Count(), 5);
  EXPECT_EQ(Spawn(0).x, moved.x);
  EXPECT_TRUE(News().isEmpty()) << News().toStdString();
}

// Decided later, the merge is still at hand on the bar: Merge… asks again
// about the value both changed and takes the rest in, and the save then
// writes the user's move over the other program's map.
TEST_F(MapOnDiskTest, DecidedLaterTheBarMergesWhenAsked) {
  OpenTheMap();
  DragSpawn(0, QPoint(300, 200));
  const tarnwell::SpawnPoint moved = Spawn(0);
  dialogs_.choose_answers.push_back(2);  // Decide Later
  SetXElsewhere(0, 1500, 2);
  ASSERT_TRUE(SeenWithin([&] { return IsBarShown(); }));
  EXPECT_EQ(Spawn(1).x, -1000);
  const std::vector<std::uint8_t> theirs = OnDisk();
  dialogs_.calls.clear();

  dialogs_.choose_answers.push_back(0);  // Keep Mine
  Click("Merge");
  ASSERT_EQ(dialogs_.calls.size(), 1u);
  EXPECT_EQ(dialogs_.calls[0].kind, toolkit::ScriptedDialogs::Kind::kChoose);
  EXPECT_FALSE(IsBarShown());
  EXPECT_EQ(Spawn(0).x, moved.x);
  EXPECT_EQ(Spawn(1).x, 1500);
  EXPECT_EQ(Spawn(2).x, 1500);
  EXPECT_TRUE(News().contains("taken")) << News().toStdString();

  dialogs_.calls.clear();
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(dialogs_.calls.empty()) << dialogs_.calls.front().text;
  EXPECT_EQ(OnDisk(), WithXY(theirs, 0, moved.x, moved.y));
}

// Decided later and then every move undone: nothing is unsaved any more, so
// the change on disk is read in as any other, and the bar goes.
TEST_F(MapOnDiskTest, DecidedLaterThenUndoneTheChangeIsReadIn) {
  OpenTheMap();
  DragSpawn(0, QPoint(300, 200));
  dialogs_.choose_answers.push_back(2);  // Decide Later
  SetXElsewhere(0, 1500, 2);
  ASSERT_TRUE(SeenWithin([&] { return IsBarShown(); }));
  Trigger("Undo");
  ASSERT_TRUE(SeenWithin([&] { return !IsBarShown(); }));
  EXPECT_EQ(Spawn(0).x, 1500);
  EXPECT_EQ(Spawn(2).x, 1500);
  EXPECT_FALSE(window_.spawn_layer().IsModified());
  EXPECT_TRUE(News().startsWith("Read again at ")) << News().toStdString();
}

// The note of a reading is news until the user's next move, and the save
// after it says nothing of it either.
TEST_F(MapOnDiskTest, TheNoteOfAReadingLastsUntilTheNextMove) {
  OpenTheMap();
  SetXElsewhere(1, 1500);
  ASSERT_TRUE(SeenWithin([&] { return News().startsWith("Read again at "); }));
  DragSpawn(0, QPoint(300, 200));
  ASSERT_TRUE(window_.spawn_layer().IsModified());
  EXPECT_TRUE(News().isEmpty()) << News().toStdString();
  Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_FALSE(window_.spawn_layer().IsModified());
  EXPECT_TRUE(News().isEmpty()) << News().toStdString();
  EXPECT_TRUE(
      window_.findChild<QLabel*>("LastSave")->text().startsWith("Saved at "));
}

TEST_F(MapOnDiskTest, TheWindowsOwnSavesAreNoChange) {
  OpenTheMap();
  for (int i = 0; i < 3; ++i) {
    DragSpawn(0, QPoint(300 - 20 * i, 200));
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(window_.spawn_layer().IsModified());
  }
  DragSpawn(2, QPoint(100, 100));
  LetTheWatchLook();
  EXPECT_FALSE(IsBarShown());
  EXPECT_TRUE(News().isEmpty()) << News().toStdString();
  EXPECT_TRUE(window_.spawn_layer().IsModified());
  EXPECT_TRUE(dialogs_.calls.empty());
}

// Gone from disk or no map any more: said on the bar, nothing lost, with
// or without unsaved moves.
class GoneOrNoMapTest : public MapOnDiskTest,
                        public ::testing::WithParamInterface<bool> {};

TEST_P(GoneOrNoMapTest, IsSaidAndNothingIsLost) {
  const bool is_moved = GetParam();
  const QString path = QString::fromStdString(map_.path);
  OpenTheMap();
  if (is_moved) DragSpawn(0, QPoint(300, 200));
  ASSERT_EQ(window_.spawn_layer().IsModified(), is_moved);
  const tarnwell::SpawnPoint first = window_.spawn_layer().Spawn(0);

  ASSERT_EQ(QProcess::execute("rm", {path}), 0);
  ASSERT_TRUE(SeenWithin([&] { return IsBarShown(); }));
  EXPECT_TRUE(BarText().startsWith("five.map is no longer on disk."))
      << BarText().toStdString();
  EXPECT_EQ(BarText().contains("Save Map writes them there again"), is_moved);
  EXPECT_FALSE(window_.findChild<QPushButton*>("Reload")->isVisible());
  EXPECT_TRUE(window_.spawn_layer().IsOpen());
  EXPECT_EQ(window_.spawn_layer().Spawn(0).x, first.x);
  EXPECT_EQ(window_.spawn_layer().IsModified(), is_moved);

  // Something that is no map in its place.
  ASSERT_EQ(QProcess::execute("sh", {"-c", "printf 'no map' > \"$0\"", path}),
            0);
  ASSERT_TRUE(SeenWithin(
      [&] { return BarText().contains("can no longer be read as a map"); }));
  EXPECT_TRUE(window_.spawn_layer().IsOpen());
  EXPECT_EQ(window_.spawn_layer().Spawn(0).x, first.x);
  EXPECT_EQ(window_.spawn_layer().Count(), 5);
  EXPECT_EQ(window_.spawn_layer().IsModified(), is_moved);
  EXPECT_TRUE(dialogs_.messages().empty());
  Click("KeepMine");
  EXPECT_FALSE(IsBarShown());
  if (is_moved) {
    // Saved where it was, after the question about another's change.
    dialogs_.msgbox_answers.push_back(toolkit::kYes);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(YesNoQuestions(), 1);
    EXPECT_FALSE(window_.spawn_layer().IsModified());
    EXPECT_EQ(OnDisk(), WithXY(map_.bytes, 0, first.x, first.y));
  }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutMoves, GoneOrNoMapTest,
                         ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Moved" : "NothingUnsaved";
                         });

}  // namespace
}  // namespace coord_finder::testing
