// Saving the layer's moves through Tarnwell's writer: the bytes written,
// saves one after another, and what a failed save keeps.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_layer/tests/layer_maps.h"
#include "toolkit/testing/failing_sync.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace coord_finder {
namespace {

namespace maps = testing::maps;

class LayerSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    map_ = testing::WriteMap(dir_.filePath("a.map"), testing::UnevenSpawns());
    ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
  }

  std::vector<std::uint8_t> OnDisk() const {
    return maps::ReadBytes(map_.path);
  }

  // The map as read with coordinate `axis` of spawn k set to the codec's
  // bytes of each value given.
  struct Coded {
    int k;
    int axis;
    double value;
  };
  std::vector<std::uint8_t> ReadWith(const std::vector<Coded>& coded) const {
    std::vector<std::uint8_t> bytes = map_.bytes;
    for (const Coded& c : coded) {
      testing::PutCodecBytes(bytes, map_.plan, c.k, c.axis, c.value);
    }
    return bytes;
  }

  QTemporaryDir dir_;
  testing::MapOnDisk map_;
  SpawnLayer layer_;
  toolkit::ScriptedDialogs dialogs_{"Ostravel"};
};

TEST_F(LayerSaveTest, WritesTheCodecsBytesOfTheNewValuesAndNothingElse) {
  layer_.Move(1, 500.25, -12.3456);
  layer_.SetCoordinates(3, {0.1, 200000, -0.001});
  ASSERT_TRUE(layer_.Save(dialogs_));
  EXPECT_TRUE(dialogs_.calls.empty());
  EXPECT_FALSE(layer_.IsModified());
  EXPECT_EQ(layer_.UndoStack().count(), 2);  // still there to undo
  EXPECT_EQ(OnDisk(), ReadWith({{1, 0, 500.25},
                                {1, 1, -12.3456},
                                {3, 0, 0.1},
                                {3, 1, 200000},
                                {3, 2, -0.001}}));
  EXPECT_EQ(layer_.Table().MapImage, OnDisk());
}

// Whatever was saved in between, every coordinate back at its value as read
// gets its bytes as read, which re-encoding 1.1, 12.3456 or 0.1 would not
// give.
TEST_F(LayerSaveTest, UndoingEveryStepAndSavingGivesTheMapAsRead) {
  QUndoStack& stack = layer_.UndoStack();
  const tarnwell::SpawnPoint read1 = layer_.Spawn(1);
  const tarnwell::SpawnPoint read3 = layer_.Spawn(3);
  const auto save = [&] { ASSERT_TRUE(layer_.Save(dialogs_)); };
  const struct {
    const char* what;
    std::function<void()> steps;
  } cases[] = {
      {"no save between",
       [&] {
         layer_.Move(1, 7, 8);
         layer_.Move(3, 9, 10);
         stack.setIndex(0);
       }},
      {"a save between",
       [&] {
         layer_.Move(1, 7, 8);
         save();
         stack.undo();
       }},
      {"two saves between",
       [&] {
         layer_.Move(1, 7, 8);
         save();
         layer_.SetCoordinates(1, {1, 2, 3});
         layer_.Move(3, 4, 5);
         save();
         stack.setIndex(0);
       }},
      {"a save after each undo",
       [&] {
         layer_.Move(1, 7, 8);
         layer_.Move(3, 9, 10);
         save();
         stack.undo();
         save();
         stack.undo();
       }},
      {"values as read typed back, not undone",
       [&] {
         layer_.SetCoordinates(1, {7, 8, 9});
         layer_.SetCoordinates(3, {1, 2, 3});
         save();
         layer_.SetCoordinates(1, read1);
         layer_.SetCoordinates(3, read3);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    maps::WriteBytes(map_.path, map_.bytes);
    ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
    c.steps();
    save();
    EXPECT_EQ(OnDisk(), map_.bytes);
    EXPECT_EQ(layer_.Table().MapImage, map_.bytes);
    EXPECT_FALSE(layer_.IsModified());
  }
  EXPECT_TRUE(dialogs_.calls.empty());
}

// After a save the map holds its bytes: a later save keeps them for the
// coordinates left alone, and writes bytes as read for those put back.
TEST_F(LayerSaveTest, LaterSavesStartFromTheLastSave) {
  layer_.Move(1, 7.7, 8.8);
  layer_.Move(3, 9.9, 10.1);
  ASSERT_TRUE(layer_.Save(dialogs_));
  layer_.UndoStack().undo();
  ASSERT_TRUE(layer_.Save(dialogs_));
  EXPECT_EQ(OnDisk(), ReadWith({{1, 0, 7.7}, {1, 1, 8.8}}));
  layer_.UndoStack().redo();
  layer_.Move(0, -1, -2);
  ASSERT_TRUE(layer_.Save(dialogs_));
  EXPECT_EQ(OnDisk(), ReadWith({{1, 0, 7.7},
                                {1, 1, 8.8},
                                {3, 0, 9.9},
                                {3, 1, 10.1},
                                {0, 0, -1},
                                {0, 1, -2}}));
}

// A value the encoder cannot take asks once, when it is first saved; later
// saves keep the bytes that save wrote instead of asking again.
TEST_F(LayerSaveTest, ACoordinateSavedOnceIsNotEncodedAgain) {
  layer_.Move(0, 3e9, 1);
  dialogs_.msgbox_answers = {toolkit::kYes};
  ASSERT_TRUE(layer_.Save(dialogs_));
  ASSERT_EQ(dialogs_.calls.size(), 1u);
  EXPECT_EQ(dialogs_.calls[0].buttons, toolkit::kYesNo);
  const std::vector<std::uint8_t> saved = OnDisk();

  layer_.Move(2, 5, 6);
  ASSERT_TRUE(layer_.Save(dialogs_));
  EXPECT_EQ(dialogs_.calls.size(), 1u);
  std::vector<std::uint8_t> expected = saved;
  testing::PutCodecBytes(expected, map_.plan, 2, 0, 5);
  testing::PutCodecBytes(expected, map_.plan, 2, 1, 6);
  EXPECT_EQ(OnDisk(), expected);
}

TEST_F(LayerSaveTest, AFailedSaveKeepsEveryMove) {
  QUndoStack& stack = layer_.UndoStack();
  layer_.Move(1, 7, 8);
  ASSERT_TRUE(layer_.Save(dialogs_));
  const std::vector<std::uint8_t> saved = OnDisk();
  stack.undo();  // spawn 1 back at its values as read
  layer_.Move(2, 5, 6);
  const tarnwell::SpawnTable before = layer_.Table();

  // Something the writer refuses to write over: a folder by the map's name.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(map_.path)));
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(map_.path)));
  EXPECT_FALSE(layer_.Save(dialogs_));
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  EXPECT_TRUE(dialogs_.messages()[0].starts_with("Could not save "))
      << dialogs_.messages()[0];
  EXPECT_TRUE(layer_.IsModified());
  EXPECT_EQ(stack.count(), 1);
  EXPECT_EQ(stack.index(), 1);
  const tarnwell::SpawnTable& after = layer_.Table();
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(after.Spawns[k].x, before.Spawns[k].x);
    EXPECT_EQ(after.Spawns[k].y, before.Spawns[k].y);
    EXPECT_EQ(after.Spawns[k].z, before.Spawns[k].z);
  }

  // The map back as the failed save found it: the next save asks nothing
  // (no other program's change) and writes what the layer holds.
  ASSERT_TRUE(QDir().rmdir(QString::fromStdString(map_.path)));
  maps::WriteBytes(map_.path, saved);
  ASSERT_TRUE(layer_.Save(dialogs_));
  EXPECT_EQ(dialogs_.calls.size(), 1u);
  EXPECT_EQ(OnDisk(), ReadWith({{2, 0, 5}, {2, 1, 6}}));
  EXPECT_FALSE(layer_.IsModified());
}

// A save that fails leaves what the next one compares with as it was: a
// value saved before is not taken for a change, so it is neither encoded
// again (which may give other bytes) nor asked about again, whether or not
// the encoder asked about it.
TEST_F(LayerSaveTest, AFailedSaveChangesNothingTheNextSaveComparesWith) {
  const struct {
    const char* what;
    double x;
    bool asks;
  } cases[] = {
      {"a value the encoder takes", 7.7, false},
      {"a value the encoder asks about", 3e9, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    maps::WriteBytes(map_.path, map_.bytes);
    ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
    QUndoStack& stack = layer_.UndoStack();
    dialogs_.calls.clear();
    dialogs_.msgbox_answers = {toolkit::kYes};
    layer_.Move(0, c.x, 1);
    ASSERT_TRUE(layer_.Save(dialogs_));
    ASSERT_EQ(dialogs_.calls.size(), c.asks ? 1u : 0u);
    const std::vector<std::uint8_t> saved = OnDisk();
    stack.undo();  // spawn 0 back at its values as read
    const tarnwell::SpawnTable before = layer_.Table();

    ASSERT_TRUE(QFile::remove(QString::fromStdString(map_.path)));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(map_.path)));
    dialogs_.calls.clear();
    EXPECT_FALSE(layer_.Save(dialogs_));
    EXPECT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(layer_.Table().MapImage, before.MapImage);
    ASSERT_EQ(layer_.Table().LoadedSpawns.size(), before.LoadedSpawns.size());
    for (std::size_t k = 0; k < before.LoadedSpawns.size(); ++k) {
      EXPECT_EQ(layer_.Table().LoadedSpawns[k].x, before.LoadedSpawns[k].x)
          << k;
      EXPECT_EQ(layer_.Table().LoadedSpawns[k].y, before.LoadedSpawns[k].y)
          << k;
    }

    // Back as saved, and spawn 0 back at the value saved: the next save
    // writes the map as saved and asks nothing (No would end it).
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(map_.path)));
    maps::WriteBytes(map_.path, saved);
    stack.redo();
    dialogs_.calls.clear();
    dialogs_.msgbox_answers = {toolkit::kNo};
    ASSERT_TRUE(layer_.Save(dialogs_));
    EXPECT_TRUE(dialogs_.calls.empty());
    EXPECT_EQ(OnDisk(), saved);
  }
}

// The map took its place but the disk did not confirm its folder: the
// moves are in the map, and the user is told that they may not survive a
// power cut instead of nothing, as after a plain success.
TEST_F(LayerSaveTest, ASaveTheDiskDidNotConfirmSaysItMayNotSurviveAPowerCut) {
  layer_.Move(1, 7, 8);
  {
    const toolkit::FailingSync failing(EIO, {},
                                       toolkit::FailingSync::Fails::kFolders);
    EXPECT_TRUE(layer_.Save(dialogs_));
  }
  EXPECT_EQ(dialogs_.messages(),
            (std::vector<std::string>{
                "The map \"" + map_.path +
                "\" was written, but the disk did not confirm it (" +
                std::strerror(EIO) + "), so it may not survive a power cut."}));
  EXPECT_EQ(OnDisk(), ReadWith({{1, 0, 7}, {1, 1, 8}}));
}

TEST_F(LayerSaveTest, NothingToSaveWithoutAMap) {
  layer_.Close();
  EXPECT_FALSE(layer_.Save(dialogs_));
  EXPECT_TRUE(dialogs_.calls.empty());
}

}  // namespace
}  // namespace coord_finder
