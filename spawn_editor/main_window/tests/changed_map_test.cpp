// Save Map on a map that another program changed after Open Map: the user
// is asked first. Merge keeps the other program's changes and writes the
// user's over them, asking about values both changed; Write Over writes the
// user's map whole; Cancel keeps both the other program's map and every
// edit.
#include <stdio.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "spawn_editor/main_window/map_save.h"
#include "spawn_editor/main_window/tests/main_frm_fixture.h"

namespace tarnwell {
namespace {

using Kind = toolkit::ScriptedDialogs::Kind;

// The answers to each question, by place.
constexpr int kMerge = 0;
constexpr int kWriteOver = 1;
constexpr int kCancel = 2;
constexpr int kKeepMine = 0;
constexpr int kTakeTheirs = 1;
constexpr int kWriteOverUnmerged = 0;
constexpr int kCancelUnmerged = 1;

const std::vector<std::string> kAnswers = {"&Merge", "&Write Over", "&Cancel"};

// Another program's save over the map: whole through a new file, or in
// place at the same length.
using Change = std::function<void(const std::string& path,
                                  const std::vector<std::uint8_t>& bytes)>;

void RewriteAtomically(const std::string& path,
                       const std::vector<std::uint8_t>& bytes) {
  maps::WriteBytes(path + ".new", bytes);
  ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
}

maps::MapLayout SixteenSpawns() {
  maps::MapLayout layout;
  layout.spawns = NumberedSpawns(16);
  layout.fill = maps::Fill::kPattern;  // as WriteMap lays it out
  return layout;
}

const maps::MapPlan kPlan = maps::PlanMap(SixteenSpawns());
const std::int64_t kSpawn3 = maps::SpawnOffset(kPlan, 3);
// A byte of spawn 5's record that is none of its coordinates.
const std::int64_t kOther = maps::SpawnOffset(kPlan, 5) + 20;

// The map as opened with spawn 3 at (1, 2, 3), as OpenAndChangeSpawn3
// leaves it, laid over `bytes`.
std::vector<std::uint8_t> WithOurs(std::vector<std::uint8_t> bytes) {
  maps::PutFloat(bytes, kSpawn3, 1.0f);
  maps::PutFloat(bytes, kSpawn3 + 4, 2.0f);
  maps::PutFloat(bytes, kSpawn3 + 8, 3.0f);
  return bytes;
}

// The other program's map: spawn 9's x at 900 and another byte changed.
std::vector<std::uint8_t> Theirs() {
  std::vector<std::uint8_t> theirs = maps::BuildMap(SixteenSpawns());
  maps::PutFloat(theirs, maps::SpawnOffset(kPlan, 9), 900.0f);
  theirs[kOther] ^= 0xFF;
  return theirs;
}

class ChangedMapTest : public MainFrmTest {
 protected:
  // Opens a map, changes spawn 3, lets `change` give the file another
  // spawn 9, then saves, answering Cancel and then Write Over.
  void SaveOverAnotherProgram(const Change& change) {
    const std::vector<std::uint8_t> theirs = Theirs();
    const std::string path = WriteMap("a.map", NumberedSpawns(16));
    maps::AgeFile(path);
    const std::vector<Coords> changed = OpenAndChangeSpawn3(path);
    change(path, theirs);

    dialogs.choose_answers.push_back(kCancel);
    Click("savecmb");
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].kind, Kind::kChoose);
    EXPECT_EQ(dialogs.calls[0].text,
              "Another program changed a.map since it was opened. Merge keeps "
              "its changes and writes yours over them; Write Over replaces the "
              "file with yours.");
    EXPECT_EQ(dialogs.calls[0].labels, kAnswers);
    EXPECT_EQ(dialogs.calls[0].default_answer, kMerge);
    EXPECT_EQ(dialogs.calls[0].title, "Tarnwick");
    EXPECT_FALSE(dialogs.ended());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(CoordsOf(window.table().Spawns), changed);
    EXPECT_EQ(Text("mapfile").toStdString(), path);
    EXPECT_EQ(maps::ReadBytes(path), theirs);

    dialogs.calls.clear();
    dialogs.choose_answers.push_back(kWriteOver);
    Click("savecmb");
    EXPECT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{"Ta Da Done!! Sign Map"}));
    EXPECT_TRUE(dialogs.ended());
    EXPECT_EQ(maps::ReadBytes(path), WithOurs(maps::BuildMap(SixteenSpawns())));
  }
};

TEST_F(ChangedMapTest, RewrittenWholeItAsksBeforeWritingOver) {
  SaveOverAnotherProgram(RewriteAtomically);
}

TEST_F(ChangedMapTest, ChangedInPlaceItAsksBeforeWritingOver) {
  SaveOverAnotherProgram(maps::OverwriteBytes);
}

// cp -p, rsync --inplace -t and touch -r put the modification time back
// after writing; the change shows all the same.
TEST_F(ChangedMapTest, ChangedInPlaceWithItsTimesPutBackItAsksToo) {
  SaveOverAnotherProgram(maps::OverwriteKeepingTimes);
}

// Save Map with the other program's map in each state, and the answers a
// user gives.
struct MergeCase {
  std::string name;
  std::vector<std::uint8_t> on_disk;  // what the other program saved
  std::vector<int> answers;
  // After the first question: the second one's text and answers, if any.
  std::string second;
  std::vector<std::string> second_answers;
  std::vector<std::uint8_t> saved;  // the file afterwards
  bool is_saved;
};

void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }

std::vector<MergeCase> MergeCases() {
  const std::vector<std::uint8_t> theirs = Theirs();
  std::vector<std::uint8_t> theirs_y = theirs;
  maps::PutFloat(theirs_y, kSpawn3 + 4, 77.0f);
  std::vector<std::uint8_t> longer = theirs;
  longer.resize(longer.size() + 16, 'g');
  const std::string conflict =
      "Another program changed a.map where you changed it too:\r\n"
      "spawn 3 y: as opened -6.75, yours 2, theirs 77\r\n"
      "Keep Mine writes yours over them; Take Theirs keeps the other "
      "program's.";
  const std::string cannot =
      "Another program changed a.map, and its changes cannot be merged with "
      "yours: theirs is 16 bytes longer than the map as opened. Write Over "
      "replaces the file with yours, and what the other program changed is "
      "lost.";
  return {
      {"merged silently", theirs, {kMerge}, {}, {}, WithOurs(theirs), true},
      {"a conflict kept mine",
       theirs_y,
       {kMerge, kKeepMine},
       conflict,
       {"Keep &Mine", "Take &Theirs", "&Cancel"},
       WithOurs(theirs),
       true},
      {"a conflict taken theirs",
       theirs_y,
       {kMerge, kTakeTheirs},
       conflict,
       {"Keep &Mine", "Take &Theirs", "&Cancel"},
       [&] {
         std::vector<std::uint8_t> bytes = WithOurs(theirs);
         maps::PutFloat(bytes, kSpawn3 + 4, 77.0f);
         return bytes;
       }(),
       true},
      {"a conflict cancelled",
       theirs_y,
       {kMerge, kCancel},
       conflict,
       {"Keep &Mine", "Take &Theirs", "&Cancel"},
       theirs_y,
       false},
      {"unmergeable, written over",
       longer,
       {kMerge, kWriteOverUnmerged},
       cannot,
       {"&Write Over", "&Cancel"},
       WithOurs(maps::BuildMap(SixteenSpawns())),
       true},
      {"unmergeable, cancelled",
       longer,
       {kMerge, kCancelUnmerged},
       cannot,
       {"&Write Over", "&Cancel"},
       longer,
       false},
  };
}

class ChangedMapMergeTest : public ChangedMapTest,
                            public ::testing::WithParamInterface<MergeCase> {};

TEST_P(ChangedMapMergeTest, MergeKeepsTheOtherProgramsChangesAndOursOverThem) {
  const MergeCase& c = GetParam();
  const std::string path = WriteMap("a.map", NumberedSpawns(16));
  maps::AgeFile(path);
  const std::vector<Coords> changed = OpenAndChangeSpawn3(path);
  RewriteAtomically(path, c.on_disk);

  dialogs.choose_answers.assign(c.answers.begin(), c.answers.end());
  Click("savecmb");
  EXPECT_EQ(maps::ReadBytes(path), c.saved);
  ASSERT_GE(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].labels, kAnswers);
  std::size_t next = 1;
  if (!c.second.empty()) {
    ASSERT_GE(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[1].kind, Kind::kChoose);
    EXPECT_EQ(dialogs.calls[1].text, c.second);
    EXPECT_EQ(dialogs.calls[1].labels, c.second_answers);
    next = 2;
  }
  if (c.is_saved) {
    // As after any save that happened: the box, then the end.
    ASSERT_EQ(dialogs.calls.size(), next + 1);
    EXPECT_EQ(dialogs.calls[next].kind, Kind::kMsgBox);
    EXPECT_EQ(dialogs.calls[next].text, "Ta Da Done!! Sign Map");
    EXPECT_TRUE(dialogs.ended());
  } else {
    EXPECT_EQ(dialogs.calls.size(), next);
    EXPECT_FALSE(dialogs.ended());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(CoordsOf(window.table().Spawns), changed);
  }
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, ChangedMapMergeTest,
                         ::testing::ValuesIn(MergeCases()),
                         [](const ::testing::TestParamInfo<MergeCase>& info) {
                           std::string name;
                           for (const char ch : info.param.name) {
                             if (std::isalnum(static_cast<unsigned char>(ch)))
                               name += ch;
                           }
                           return name;
                         });

}  // namespace
}  // namespace tarnwell
