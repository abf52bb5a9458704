// Another program's change merged into the layer keeps the history true:
// undoing to the last clean point lands on the file as it now is on disk,
// going back to where the history stood lands on the merged working values,
// and a save from there writes exactly the user's changed coordinates over
// the other program's file. The map's values would move by a unit if they
// were re-encoded, so a coordinate written that should have kept its bytes
// shows.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUndoStack>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_layer/tests/layer_maps.h"
#include "spawn_editor/map_file/spawn_bytes.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace coord_finder {
namespace {

namespace maps = testing::maps;
using tarnwell::MergeSide;

// Spawn k's coordinate `axis` set to `value`.
struct Put {
  int k = 0;
  int axis = 0;
  double value = 0;
};

struct MergeCase {
  const char* name;
  // What the user does before the other program writes.
  std::function<void(SpawnLayer&, toolkit::Dialogs&)> mine;
  std::vector<Put> theirs;
  std::size_t conflicts = 0;
  MergeSide side = MergeSide::kMine;  // how the conflicts are settled
  // The coordinates whose merged working value is theirs.
  std::vector<Put> taken;
};

void PrintTo(const MergeCase& row, std::ostream* os) { *os << row.name; }

double Value(const tarnwell::SpawnPoint& point, int axis) {
  return tarnwell::Coordinate(point, static_cast<std::size_t>(axis));
}

class DiskMergeTest : public ::testing::TestWithParam<MergeCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    map_ = testing::WriteMap(dir_.filePath("a.map"), testing::UnevenSpawns());
    ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
  }

  // The values as a fresh read of the file on disk gives them.
  std::vector<tarnwell::SpawnPoint> OnDisk() {
    SpawnLayer fresh;
    EXPECT_EQ(fresh.Open(map_.path), std::nullopt);
    return fresh.Table().Spawns;
  }

  // Every coordinate alike bit for bit, named where it is not.
  void ExpectValues(const std::vector<tarnwell::SpawnPoint>& expected,
                    const char* where) {
    ASSERT_EQ(layer_.Count(), static_cast<int>(expected.size()));
    for (int k = 0; k < layer_.Count(); ++k) {
      for (int c = 0; c < 3; ++c) {
        EXPECT_FALSE(tarnwell::IsChanged(
            Value(layer_.Spawn(k), c),
            Value(expected[static_cast<std::size_t>(k)], c)))
            << where << ": spawn " << k << " axis " << c << " is "
            << Value(layer_.Spawn(k), c) << ", not "
            << Value(expected[static_cast<std::size_t>(k)], c);
      }
    }
  }

  QTemporaryDir dir_;
  testing::MapOnDisk map_;
  SpawnLayer layer_;
  toolkit::ScriptedDialogs dialogs_{"Ostravel"};
};

TEST_P(DiskMergeTest, UndoLandsOnTheFileAndRedoOnTheMerge) {
  const MergeCase& row = GetParam();
  row.mine(layer_, dialogs_);
  ASSERT_TRUE(layer_.IsModified());

  // The other program writes on top of the file as the layer left it.
  std::vector<std::uint8_t> theirs = maps::ReadBytes(map_.path);
  for (const Put& put : row.theirs) {
    testing::PutCodecBytes(theirs, map_.plan, put.k, put.axis, put.value);
  }
  const std::string copy = map_.path + ".other";
  maps::WriteBytes(copy, theirs);
  ASSERT_EQ(std::rename(copy.c_str(), map_.path.c_str()), 0);
  const std::vector<tarnwell::SpawnPoint> theirs_values = OnDisk();

  std::vector<tarnwell::SpawnPoint> merged = layer_.Table().Spawns;
  for (const Put& put : row.taken) {
    tarnwell::Coordinate(merged[static_cast<std::size_t>(put.k)],
                         static_cast<std::size_t>(put.axis)) =
        Value(theirs_values[static_cast<std::size_t>(put.k)], put.axis);
  }

  tarnwell::DiskMerge merge = layer_.MergeWithDisk();
  ASSERT_TRUE(merge.merge.merged()) << merge.merge.refusal;
  ASSERT_EQ(merge.merge.coordinate_conflicts.size(), row.conflicts);
  tarnwell::Settle(merge.merge, row.side);
  layer_.TakeMerge(std::move(merge));
  ExpectValues(merged, "merged");
  EXPECT_TRUE(layer_.IsModified());

  QUndoStack& stack = layer_.UndoStack();
  const int merged_at = stack.index();
  stack.setIndex(stack.cleanIndex());
  ExpectValues(theirs_values, "undone to the last save");
  EXPECT_FALSE(layer_.IsModified());
  ASSERT_TRUE(layer_.Save(dialogs_))
      << ::testing::PrintToString(dialogs_.messages());
  EXPECT_EQ(maps::ReadBytes(map_.path), theirs) << "a save when undone";

  // Through every step, undone ones too, and back.
  stack.setIndex(stack.count());
  stack.setIndex(stack.cleanIndex());
  ExpectValues(theirs_values, "redone all and undone again");

  stack.setIndex(merged_at);
  ExpectValues(merged, "redone");
  // The user's changed coordinates over theirs, and nothing else.
  std::vector<std::uint8_t> expected = theirs;
  for (int k = 0; k < layer_.Count(); ++k) {
    for (int c = 0; c < 3; ++c) {
      const double working = Value(merged[static_cast<std::size_t>(k)], c);
      if (tarnwell::IsChanged(
              working, Value(theirs_values[static_cast<std::size_t>(k)], c))) {
        testing::PutCodecBytes(expected, map_.plan, k, c, working);
      }
    }
  }
  ASSERT_TRUE(layer_.Save(dialogs_));
  EXPECT_EQ(maps::ReadBytes(map_.path), expected) << "a save when redone";
  EXPECT_TRUE(dialogs_.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiskMergeTest,
    ::testing::Values(
        // Theirs elsewhere: taken without a question.
        MergeCase{
            "TheirsElsewhere",
            [](SpawnLayer& layer, toolkit::Dialogs&) { layer.Move(1, 7, 8); },
            {{0, 2, 55}, {3, 0, -9}},
            0,
            MergeSide::kMine,
            {{0, 2, 0}, {3, 0, 0}}},
        // Theirs on the coordinate the user moved twice, mine kept: the
        // first move now starts from theirs.
        MergeCase{"ConflictKeptMine",
                  [](SpawnLayer& layer, toolkit::Dialogs&) {
                    layer.Move(1, 7, 8);
                    layer.Move(1, 9, 10);
                  },
                  {{1, 0, 42}, {2, 2, 5}},
                  1,
                  MergeSide::kMine,
                  {{2, 2, 0}}},
        // Likewise, theirs taken: both moves are no-ops for that x.
        MergeCase{"ConflictTookTheirs",
                  [](SpawnLayer& layer, toolkit::Dialogs&) {
                    layer.Move(1, 7, 8);
                    layer.Move(1, 9, 10);
                  },
                  {{1, 0, 42}, {2, 2, 5}},
                  1,
                  MergeSide::kTheirs,
                  {{1, 0, 0}, {2, 2, 0}}},
        // Both set the same value: no conflict, and undo lands on it.
        MergeCase{"BothAlike",
                  [](SpawnLayer& layer, toolkit::Dialogs&) {
                    layer.SetCoordinates(2, {0.001, 250.5, 6.5});
                  },
                  {{2, 2, 6.5}},
                  0,
                  MergeSide::kMine,
                  {}},
        // After a save, theirs on a coordinate that save wrote, and on one
        // no one had touched; the user's later move is kept.
        MergeCase{"AfterASave",
                  [](SpawnLayer& layer, toolkit::Dialogs& dialogs) {
                    layer.Move(1, 7, 8);
                    ASSERT_TRUE(layer.Save(dialogs));
                    layer.Move(2, -3, 4);
                  },
                  {{1, 0, 42}, {3, 2, 12}},
                  0,
                  MergeSide::kMine,
                  {{1, 0, 0}, {3, 2, 0}}},
        // A move undone before the other program wrote the same spawn:
        // taken, and the undone move starts from theirs.
        MergeCase{"AnUndoneMove",
                  [](SpawnLayer& layer, toolkit::Dialogs&) {
                    layer.Move(1, 7, 8);
                    layer.Move(0, 2, 3);
                    layer.UndoStack().undo();
                  },
                  {{0, 0, 42}},
                  0,
                  MergeSide::kMine,
                  {{0, 0, 0}}}),
    [](const ::testing::TestParamInfo<MergeCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace coord_finder
