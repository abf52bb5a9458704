// Saves of the layer that the file system refuses, staged for real in a
// probe process: a read-only map, a folder that takes no new file, a disk
// that fills up (a file size limit). The moves are kept, the reason is
// shown, and a later save still gives the right map. Root ignores
// permission bits, so as root the probe runs without the override
// capabilities (setpriv).
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "coord_finder/spawn_layer/tests/layer_maps.h"
#include "toolkit/testing/bound_folder.h"
#include "toolkit/testing/bound_process.h"

namespace coord_finder {
namespace {

namespace maps = testing::maps;

constexpr int kSpawns = 64;
constexpr float kNewX = 1000.5f;
// What the probe prints when the layer kept every move after a failure;
// whether undoing them all would leave it modified follows.
constexpr char kKept[] =
    "kept modified=1 steps=64 at=64 moved=1 undone-modified=";

using toolkit::InodeOf;
using toolkit::Outcome;
using toolkit::RunBound;
using toolkit::WhyUnbound;

class LayerSaveFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto why = WhyUnbound()) GTEST_SKIP() << *why;
    ASSERT_TRUE(folder_.isValid());
    std::vector<maps::Spawn> spawns;
    for (int k = 0; k < kSpawns; ++k) {
      const auto f = static_cast<float>(k);
      spawns.push_back({f + 0.25f, -f * 1.1f, 0.1f * f});
    }
    map_ = testing::WriteMap(folder_.FilePath("a.map"), spawns);
  }

  void MakeReadOnly() {
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(map_.path),
                                      QFile::ReadOwner | QFile::ReadOther));
  }

  // The map as read with the x of every spawn below `count` moved.
  std::vector<std::uint8_t> Moved(int count = kSpawns) const {
    std::vector<std::uint8_t> bytes = map_.bytes;
    for (int k = 0; k < count; ++k) {
      testing::PutCodecBytes(bytes, map_.plan, k, 0, kNewX);
    }
    return bytes;
  }

  Outcome Save(const QStringList& more = {}) {
    return RunBound(
        LAYER_SAVE_PROBE_PATH,
        QStringList{QString::fromStdString(map_.path), "1000.5"} + more);
  }

  // The limit that cuts a write off half-way through the spawn block, at
  // spawn 32.
  QString HalfWay() const {
    return "--limit=" + QString::number(maps::SpawnOffset(map_.plan, 32));
  }

  toolkit::BoundFolder folder_;
  testing::MapOnDisk map_;
};

// Each failure leaves the map as it was and keeps every move; what follows
// (nothing, or a save once the cause is gone, or one after undoing every
// move) then gives the map expected.
TEST_F(LayerSaveFaultsTest, AFailedSaveKeepsEveryMoveAndSaysWhy) {
  enum class Stage { kNone, kReadOnlyMap, kNoNewFiles, kBoth };
  enum class Then { kNothing, kSave, kUndoAndSave };
  const struct {
    const char* what;
    Stage stage;
    bool is_half_way;
    Then then;
    const char* reason;  // in the message
  } cases[] = {
      {"a read-only map", Stage::kReadOnlyMap, false, Then::kNothing,
       "Could not save "},
      {"a read-only map, then writable", Stage::kReadOnlyMap, false,
       Then::kSave, "Could not save "},
      {"a read-only map in a folder that takes no new file", Stage::kBoth,
       false, Then::kNothing, "Could not save "},
      {"the same, then the map writable", Stage::kBoth, false, Then::kSave,
       "Could not save "},
      {"a full disk", Stage::kNone, true, Then::kNothing, "Could not save "},
      {"a full disk, then room", Stage::kNone, true, Then::kSave,
       "Could not save "},
      {"a full disk in place", Stage::kNoNewFiles, true, Then::kNothing,
       "the map may hold some of the changes"},
      {"a full disk in place, then room", Stage::kNoNewFiles, true, Then::kSave,
       "the map may hold some of the changes"},
      {"a full disk in place, then every move undone", Stage::kNoNewFiles, true,
       Then::kUndoAndSave, "the map may hold some of the changes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder_.Restore();
    maps::WriteBytes(map_.path, map_.bytes);
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(map_.path),
                                      QFile::ReadOwner | QFile::WriteOwner));
    if (c.stage == Stage::kReadOnlyMap || c.stage == Stage::kBoth) {
      MakeReadOnly();
    }
    if (c.stage == Stage::kNoNewFiles || c.stage == Stage::kBoth) {
      ASSERT_TRUE(folder_.RefuseNewFiles());
    }
    QStringList options;
    if (c.is_half_way) options << HalfWay();
    if (c.then == Then::kSave) options << "--then=save";
    if (c.then == Then::kUndoAndSave) options << "--then=undo-save";

    const Outcome outcome = Save(options);
    // A map written part-way holds none of the saves' states: undoing every
    // move must still leave the moves to save.
    const bool is_part_way = c.is_half_way && c.stage == Stage::kNoNewFiles;
    EXPECT_TRUE(outcome.output.starts_with(std::string(kKept) +
                                           (is_part_way ? "1\n" : "0\n")))
        << outcome.output;
    const std::string messages = outcome.output.substr(
        std::min(outcome.output.size(), std::string(kKept).size() + 2));
    // One message, for the failure: a save after it is quiet.
    EXPECT_TRUE(messages.starts_with("Could not save ")) << messages;
    EXPECT_NE(messages.find(c.reason), std::string::npos) << messages;
    EXPECT_EQ(messages.find('\n'), messages.size() - 1) << messages;
    switch (c.then) {
      case Then::kNothing:
        EXPECT_EQ(outcome.status, 1);
        // Whole, never cut short: in place, what came before the limit
        // landed.
        EXPECT_EQ(maps::ReadBytes(map_.path),
                  c.stage == Stage::kNoNewFiles ? Moved(32) : map_.bytes);
        break;
      case Then::kSave:
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(maps::ReadBytes(map_.path), Moved());
        break;
      case Then::kUndoAndSave:
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(maps::ReadBytes(map_.path), map_.bytes);
        break;
    }
    EXPECT_EQ(folder_.Entries(), QStringList{"a.map"});
  }
}

// Every coordinate put back at its bytes as read after a save, and that
// write cut off part-way in place: the next save finishes it, and takes
// nothing of it for another program's change.
TEST_F(LayerSaveFaultsTest, PuttingBackTheBytesAsReadCutOffIsFinishedLater) {
  ASSERT_TRUE(folder_.RefuseNewFiles());
  const Outcome outcome =
      Save({"--saved-then-undone", HalfWay(), "--then=save"});
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.output.starts_with(
      "kept modified=1 steps=64 at=0 moved=1 undone-modified=1\n"))
      << outcome.output;
  const std::string messages = outcome.output.substr(
      std::min(outcome.output.size(), outcome.output.find('\n') + 1));
  EXPECT_TRUE(messages.starts_with("Could not save ")) << messages;
  EXPECT_NE(messages.find("the map may hold some of the changes"),
            std::string::npos)
      << messages;
  EXPECT_EQ(messages.find('\n'), messages.size() - 1) << messages;
  EXPECT_EQ(maps::ReadBytes(map_.path), map_.bytes);
}

TEST_F(LayerSaveFaultsTest, AFolderThatRefusesNewFilesIsSavedInPlace) {
  ASSERT_TRUE(folder_.RefuseNewFiles());
  const ino_t inode = InodeOf(map_.path);
  const Outcome outcome = Save();
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.output,
            "kept modified=0 steps=64 at=64 moved=1 undone-modified=1\n");
  EXPECT_EQ(maps::ReadBytes(map_.path), Moved());
  EXPECT_EQ(InodeOf(map_.path), inode);
  EXPECT_EQ(folder_.Entries(), QStringList{"a.map"});
}

}  // namespace
}  // namespace coord_finder
