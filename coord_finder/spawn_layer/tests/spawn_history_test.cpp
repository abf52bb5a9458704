// The layer's history across saves: each kind of step (a spawn's move, a
// group move, a typed change, a typed move or Z of several), saves at several
// points, then undo and redo. Wherever the history stands, a save writes
// exactly the bytes of the values first made at that point, and the layer shows
// what a fresh read of them gives.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUndoStack>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_layer/tests/layer_maps.h"
#include "spawn_editor/map_file/spawn_bytes.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace coord_finder {
namespace {

namespace maps = testing::maps;

class SpawnHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // The map written afresh and opened, its history empty.
  void Start() {
    map_ = testing::WriteMap(dir_.filePath("a.map"), testing::UnevenSpawns());
    ASSERT_EQ(layer_.Open(map_.path), std::nullopt);
    as_read_ = layer_.Table().Spawns;
    made_ = {as_read_};
  }

  // Runs the steps of `script`, one word each: M (spawn 1 moved), G
  // (spawns 1 and 2 moved together), T (spawn 1's values typed), B (spawns
  // 1 and 2 moved by typed offsets), Z (their Z typed), S (save), U (undo),
  // R (redo).
  void Run(const std::string& script) {
    std::istringstream words(script);
    std::string word;
    int n = 0;
    while (words >> word) {
      ++n;
      const double d = 0.1 * n + 1.1;
      if (word == "M") {
        layer_.Move(1, 7.7 * n, -3.3 * n);
      } else if (word == "G") {
        layer_.MoveMany({1, 2}, d, -d);
      } else if (word == "T") {
        layer_.SetCoordinates(1, {12.34 * n, 0.3 * n, -9.87 * n});
      } else if (word == "B") {
        ASSERT_EQ(layer_.MoveManyBy({1, 2}, {d, -d, 0.3 * d}), "");
      } else if (word == "Z") {
        ASSERT_EQ(layer_.SetZOfMany({1, 2}, -9.87 * n), "");
      } else if (word == "S") {
        ASSERT_TRUE(layer_.Save(dialogs_)) << "at word " << n;
      } else if (word == "U") {
        layer_.UndoStack().undo();
      } else if (word == "R") {
        layer_.UndoStack().redo();
      } else {
        FAIL() << "no step " << word;
      }
      if (word != "S" && word != "U" && word != "R") {
        // The values first made at this point of the history.
        made_.resize(static_cast<std::size_t>(layer_.UndoStack().index()));
        made_.push_back(layer_.Table().Spawns);
      }
    }
  }

  // The map with the bytes of the values made at history point `at`: as
  // read where a value is as read, the codec's bytes of it elsewhere.
  std::vector<std::uint8_t> BytesOf(int at) const {
    std::vector<std::uint8_t> bytes = map_.bytes;
    const auto& values = made_[static_cast<std::size_t>(at)];
    for (std::size_t k = 0; k < values.size(); ++k) {
      for (std::size_t c = 0; c < 3; ++c) {
        const double value = tarnwell::Coordinate(values[k], c);
        if (!tarnwell::IsChanged(value, tarnwell::Coordinate(as_read_[k], c))) {
          continue;
        }
        testing::PutCodecBytes(bytes, map_.plan, static_cast<int>(k),
                               static_cast<int>(c), value);
      }
    }
    return bytes;
  }

  QTemporaryDir dir_;
  testing::MapOnDisk map_;
  SpawnLayer layer_;
  toolkit::ScriptedDialogs dialogs_{"Ostravel"};
  std::vector<tarnwell::SpawnPoint> as_read_;
  std::vector<std::vector<tarnwell::SpawnPoint>> made_;
};

TEST_F(SpawnHistoryTest, EveryPointOfTheHistorySavesItsOwnValues) {
  const char* const scripts[] = {
      "M G S U U R",      // a group move after a move, saved, undone
      "M G S U U R R",    // and redone to the save
      "G M S U U R",      // the other way round
      "T G S U R",        // a typed change under a group move
      "M S G S U U R R",  // a save after each
      "M G T S U U U S R R R",
      "G S U S R S U",  // saves on both sides of one step
      "M T G S U U M S U R",
      "G G S U U S R R",
      "B S U R",  // a typed move of several
      "Z B S U U R R",
      "M B Z S U U U S R R R",
      "B S Z S U U S R",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    Start();
    Run(script);
    if (HasFatalFailure()) return;
    const int at = layer_.UndoStack().index();
    ASSERT_TRUE(layer_.Save(dialogs_));
    EXPECT_EQ(maps::ReadBytes(map_.path), BytesOf(at));
    // What is shown is what a fresh read of the map gives, bit for bit.
    SpawnLayer fresh;
    ASSERT_EQ(fresh.Open(map_.path), std::nullopt);
    for (int k = 0; k < fresh.Count(); ++k) {
      EXPECT_FALSE(tarnwell::IsChanged(layer_.Spawn(k), fresh.Spawn(k)))
          << "spawn " << k;
    }
    EXPECT_FALSE(layer_.IsModified());
  }
  EXPECT_TRUE(dialogs_.calls.empty());
}

}  // namespace
}  // namespace coord_finder
