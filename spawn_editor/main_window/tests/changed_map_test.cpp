// Save Map on a map that another program changed after Open Map: the user
// is asked before it is written over, and No keeps both the other
// program's map and every edit.
#include <stdio.h>

#include <functional>

#include "spawn_editor/main_window/tests/main_frm_fixture.h"
#include "spawn_editor/map_file/map_texts.h"

namespace tarnwell {
namespace {

// Another program's save over the map: whole through a new file, or in
// place at the same length.
using Change = std::function<void(const std::string& path,
                                  const std::vector<std::uint8_t>& bytes)>;

void RewriteAtomically(const std::string& path,
                       const std::vector<std::uint8_t>& bytes) {
  maps::WriteBytes(path + ".new", bytes);
  ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
}

class ChangedMapTest : public MainFrmTest {
 protected:
  // Opens a map, changes spawn 3, lets `change` give the file another
  // spawn 9, then saves, answering No and then Yes.
  void SaveOverAnotherProgram(const Change& change) {
    maps::MapLayout layout;
    layout.spawns = NumberedSpawns(16);
    layout.fill = maps::Fill::kPattern;  // as WriteMap lays it out
    const maps::MapPlan plan = maps::PlanMap(layout);
    std::vector<std::uint8_t> theirs = maps::BuildMap(layout);
    maps::PutFloat(theirs, maps::SpawnOffset(plan, 9), 900.0f);
    std::vector<std::uint8_t> ours = maps::BuildMap(layout);
    const std::int64_t at = maps::SpawnOffset(plan, 3);
    maps::PutFloat(ours, at, 1.0f);
    maps::PutFloat(ours, at + 4, 2.0f);
    maps::PutFloat(ours, at + 8, 3.0f);

    const std::string path = WriteMap("a.map", NumberedSpawns(16));
    maps::AgeFile(path);
    const std::vector<Coords> changed = OpenAndChangeSpawn3(path);
    change(path, theirs);

    dialogs.msgbox_answers.push_back(toolkit::kNo);
    Click("savecmb");
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].text, kChangedOnDisk);
    EXPECT_EQ(dialogs.calls[0].buttons,
              toolkit::kYesNo | toolkit::kDefaultButton2);
    EXPECT_EQ(dialogs.calls[0].title, "Tarnwick");
    EXPECT_FALSE(dialogs.ended());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(CoordsOf(window.table().Spawns), changed);
    EXPECT_EQ(Text("mapfile").toStdString(), path);
    EXPECT_EQ(maps::ReadBytes(path), theirs);

    dialogs.calls.clear();
    dialogs.msgbox_answers.push_back(toolkit::kYes);
    Click("savecmb");
    EXPECT_EQ(
        dialogs.messages(),
        (std::vector<std::string>{kChangedOnDisk, "Ta Da Done!! Sign Map"}));
    EXPECT_TRUE(dialogs.ended());
    EXPECT_EQ(maps::ReadBytes(path), ours);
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

}  // namespace
}  // namespace tarnwell
