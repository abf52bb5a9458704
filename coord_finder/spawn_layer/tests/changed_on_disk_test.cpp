// A map that another program changed after the layer read or saved it is
// never written over without asking; the layer's own saves are no change.
#include <gtest/gtest.h>
#include <utime.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_layer/tests/layer_maps.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace coord_finder {
namespace {

namespace maps = testing::maps;

class ChangedOnDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    map_ = testing::WriteMap(dir_.filePath("a.map"), testing::UnevenSpawns());
    ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
  }

  // Another program replaces the map whole, as a save of its own does.
  void RewrittenByAnother(const std::vector<std::uint8_t>& bytes) {
    const std::string copy = map_.path + ".other";
    maps::WriteBytes(copy, bytes);
    ASSERT_EQ(std::rename(copy.c_str(), map_.path.c_str()), 0);
  }

  int Questions() const {
    int asked = 0;
    for (const auto& call : dialogs_.calls) {
      if (toolkit::AsksYesNo(call.buttons)) ++asked;
    }
    return asked;
  }

  QTemporaryDir dir_;
  testing::MapOnDisk map_;
  SpawnLayer layer_;
  toolkit::ScriptedDialogs dialogs_{"Ostravel"};
};

TEST_F(ChangedOnDiskTest, AskedBeforeAnotherProgramsChangeIsLost) {
  layer_.Move(1, 7, 8);
  std::vector<std::uint8_t> theirs = map_.bytes;
  testing::PutCodecBytes(theirs, map_.plan, 0, 2, 55);
  RewrittenByAnother(theirs);

  dialogs_.msgbox_answers = {toolkit::kNo};
  EXPECT_FALSE(layer_.Save(dialogs_));
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(dialogs_.calls.size(), 1u);  // No writes nothing, says nothing
  EXPECT_EQ(maps::ReadBytes(map_.path), theirs);
  EXPECT_TRUE(layer_.IsModified());
  EXPECT_EQ(layer_.Spawn(1).x, 7);

  dialogs_.msgbox_answers = {toolkit::kYes};
  EXPECT_TRUE(layer_.Save(dialogs_));
  EXPECT_EQ(Questions(), 2);
  std::vector<std::uint8_t> ours = map_.bytes;
  testing::PutCodecBytes(ours, map_.plan, 1, 0, 7);
  testing::PutCodecBytes(ours, map_.plan, 1, 1, 8);
  EXPECT_EQ(maps::ReadBytes(map_.path), ours);
  EXPECT_FALSE(layer_.IsModified());
}

// A rewrite in place that puts the modification time back, as cp -p,
// rsync --inplace -t and touch -r leave a map, is another program's change
// all the same.
TEST_F(ChangedOnDiskTest, ARewriteInPlaceWithItsTimesPutBackIsAskedAbout) {
  // Read again once old, so that no coarse clock step can hide the change.
  maps::AgeFile(map_.path);
  ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
  layer_.Move(1, 7, 8);
  std::vector<std::uint8_t> theirs = map_.bytes;
  testing::PutCodecBytes(theirs, map_.plan, 0, 2, 55);
  maps::OverwriteKeepingTimes(map_.path, theirs);

  dialogs_.msgbox_answers = {toolkit::kNo};
  EXPECT_FALSE(layer_.Save(dialogs_));
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(maps::ReadBytes(map_.path), theirs);
  EXPECT_TRUE(layer_.IsModified());
}

// Saves one right after another, with steps put back between them, and a
// file only touched since: nothing to ask about.
TEST_F(ChangedOnDiskTest, TheLayersOwnSavesAndATouchAreNoChange) {
  QUndoStack& stack = layer_.UndoStack();
  layer_.Move(1, 7, 8);
  ASSERT_TRUE(layer_.Save(dialogs_));
  stack.undo();
  ASSERT_TRUE(layer_.Save(dialogs_));
  stack.redo();
  ASSERT_TRUE(layer_.Save(dialogs_));
  stack.undo();
  ASSERT_EQ(::utime(map_.path.c_str(), nullptr), 0);
  ASSERT_TRUE(layer_.Save(dialogs_));
  EXPECT_EQ(maps::ReadBytes(map_.path), map_.bytes);
  EXPECT_TRUE(dialogs_.calls.empty());
}

}  // namespace
}  // namespace coord_finder
