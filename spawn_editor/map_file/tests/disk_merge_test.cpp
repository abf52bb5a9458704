/*
 * Checks MergeFromDisk and TakeMerge against a map that another program replaced after it was
 * opened, and then SaveSpawnTable on the merged table. Each case builds the three-spawn map in a
 * temporary folder, reads it into a SpawnTable, edits spawns in memory, replaces the file on disk
 * and merges. The first test follows a merge through to the saved bytes. The second checks that a
 * refused merge leaves the table as it was. The constants are file offsets computed once from the
 * same layout the tests build.
 */
#include "spawn_editor/map_file/disk_merge.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/map_writer.h"
#include "spawn_editor/map_file/testing/map_builder.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace tarnwell {
namespace {

using testing::BuildMap;
using testing::MapLayout;
using testing::PlanMap;
using testing::PutFloat;
using testing::SpawnOffset;
using testing::ThreeSpawnsAndATail;

// kY1 is spawn 1's y, 4 bytes into its record, and kZ2 is spawn 2's z, 8 bytes into its record;
// kPad lies 10 bytes past the last record, inside the tail that belongs to no spawn.
const testing::MapPlan kPlan = PlanMap(ThreeSpawnsAndATail());
const std::int64_t kX0 = SpawnOffset(kPlan, 0);
const std::int64_t kY1 = SpawnOffset(kPlan, 1) + 4;
const std::int64_t kZ2 = SpawnOffset(kPlan, 2) + 8;
const std::int64_t kPad = kPlan.natural_size + 10;

TEST(DiskMergeTest, TakesTheOtherProgramsChangesAndSavesOnlyMineOverThem) {
  struct Case {
    const char* name;
    // What the other program does besides, to spawn 1's y.
    std::function<void(std::vector<std::uint8_t>& theirs)> change;
    MergeSide take;  // for a conflict
    // spawn 1's y in the working values and in the file after the save
    float y1;
  };
  // Only spawn 1's y can conflict. In the first case theirs leaves it at 5, so mine's 50 goes
  // through with nothing to settle. The other two cases differ only in which side settles the
  // 50-against-77 conflict.
  const Case cases[] = {
      {"taken silently", [](std::vector<std::uint8_t>&) {}, MergeSide::kMine,
       50},
      {"a conflict kept mine",
       [](std::vector<std::uint8_t>& theirs) { PutFloat(theirs, kY1, 77); },
       MergeSide::kMine, 50},
      {"a conflict taken theirs",
       [](std::vector<std::uint8_t>& theirs) { PutFloat(theirs, kY1, 77); },
       MergeSide::kTheirs, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const std::string path = dir.filePath("isle.map").toStdString();
    const std::vector<std::uint8_t> base = BuildMap(ThreeSpawnsAndATail());
    testing::WriteBytes(path, base);
    // Setting the times an hour back means the replacement below cannot share a clock step with
    // the original write.
    testing::AgeFile(path);
    SpawnTable table;
    std::vector<std::string> names;
    ReadSpawnTable(path, names, table);
    // Mine: spawn 0's x and spawn 1's y.
    table.Spawns[0].x = 10;
    table.Spawns[1].y = 50;
    // Theirs: spawn 2's z and a byte that is no coordinate.
    std::vector<std::uint8_t> theirs = base;
    PutFloat(theirs, kZ2, 900);
    // Flipping every bit of a tail byte makes a change that the merge must carry as plain bytes,
    // not as a coordinate.
    theirs[kPad] ^= 0xFF;
    c.change(theirs);
    testing::WriteBytes(path + ".new", theirs);
    // Written whole through a new file, as most programs save.
    ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);

    DiskMerge merge = MergeFromDisk(table, path);
    ASSERT_TRUE(merge.merge.merged()) << merge.merge.refusal;
    // In the first case the list is empty and the loop does nothing. Otherwise the only conflict
    // must be spawn 1's y (axis 1) with base 5, and the case's side is chosen for it.
    for (CoordinateConflict& conflict : merge.merge.coordinate_conflicts) {
      EXPECT_EQ(conflict.spawn, 1u);
      EXPECT_EQ(conflict.axis, 1u);
      EXPECT_EQ(conflict.base, 5);
      EXPECT_EQ(conflict.mine, 50);
      EXPECT_EQ(conflict.theirs, 77);
      conflict.take = c.take;
    }
    TakeMerge(table, std::move(merge));
    // After the merge is taken, the image is theirs byte for byte and nothing is left pending
    // against the disk. Their change to spawn 2's z shows in both the loaded and the working
    // values, while mine's edits stay in the working values only.
    EXPECT_EQ(table.MapImage, theirs);
    EXPECT_TRUE(table.DiskDifference.empty());
    EXPECT_EQ(table.LoadedSpawns[2].z, 900);
    EXPECT_EQ(table.Spawns[0].x, 10);
    EXPECT_EQ(table.Spawns[1].y, c.y1);
    EXPECT_EQ(table.Spawns[2].z, 900);

    toolkit::ScriptedDialogs dialogs("Tarnwick");
    ASSERT_EQ(SaveSpawnTable(table, path, dialogs).outcome,
              MapSaveResult::Outcome::kSaved);
    // The save writes over theirs only the working values that differ from the image: spawn 0's x
    // and spawn 1's y. The flipped tail byte and spawn 2's z survive, and no dialog is raised.
    std::vector<std::uint8_t> expected = theirs;
    PutFloat(expected, kX0, 10);
    PutFloat(expected, kY1, c.y1);
    EXPECT_EQ(testing::ReadBytes(path), expected);
    EXPECT_TRUE(dialogs.calls.empty());
  }
}

// A refused merge must leave the image, the working edit and the recorded source identity
// untouched.
TEST(DiskMergeTest, RefusesAFileItCannotMergeAndLeavesTheTableAlone) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> change;
    std::string refusal;
  };
  const Case cases[] = {
      {"another length",
       [](const std::string& path) {
         std::vector<std::uint8_t> longer = BuildMap(ThreeSpawnsAndATail());
         longer.resize(longer.size() + 16);
         testing::WriteBytes(path, longer);
       },
       "theirs is 16 bytes longer than the map as opened"},
      {"no map any more",
       [](const std::string& path) {
         testing::WriteBytes(path, {1, 2, 3});
       },
       "the file is no map any more: "},
      {"gone",
       [](const std::string& path) {
         ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
       },
       "the file is no longer there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const std::string path = dir.filePath("isle.map").toStdString();
    testing::WriteBytes(path, BuildMap(ThreeSpawnsAndATail()));
    SpawnTable table;
    std::vector<std::string> names;
    ReadSpawnTable(path, names, table);
    table.Spawns[0].x = 10;
    const SpawnTable before = table;
    c.change(path);

    const DiskMerge merge = MergeFromDisk(table, path);
    EXPECT_FALSE(merge.merge.merged());
    // Only the start of the refusal is compared, because the "no map" reason goes on with the
    // reader's own message.
    EXPECT_EQ(merge.merge.refusal.substr(0, c.refusal.size()), c.refusal);
    EXPECT_EQ(table.MapImage, before.MapImage);
    EXPECT_EQ(table.Spawns[0].x, 10);
    EXPECT_EQ(table.Source, before.Source);
  }
}

}  // namespace
}  // namespace tarnwell
