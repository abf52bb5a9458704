// Saves that the file system refuses, staged for real: a folder that takes
// no new file, a read-only map, a write cut off by a file size limit. Root
// ignores permission bits, so as root the save runs in a helper process
// that setpriv has stripped of the override capabilities.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>
#include <string>
#include <vector>

#include "spawn_editor/main_window/map_save.h"
#include "spawn_editor/map_file/testing/map_builder.h"
#include "toolkit/testing/bound_folder.h"
#include "toolkit/testing/bound_process.h"

namespace tarnwell {
namespace {

namespace maps = tarnwell::testing;

constexpr int kSpawns = 64;
constexpr float kNewX = 1000.5f;
using toolkit::InodeOf;
using toolkit::Outcome;
using toolkit::RunBound;
using toolkit::WhyUnbound;

class SavePermissionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto why = WhyUnbound()) GTEST_SKIP() << *why;
    ASSERT_TRUE(folder_.isValid());
    layout_.fill = maps::Fill::kPattern;
    layout_.tags_before = {{"bitm", 4096}};
    for (int k = 0; k < kSpawns; ++k) {
      const auto f = static_cast<float>(k);
      layout_.spawns.push_back({f + 0.25f, -f, 0.5f * f});
    }
    plan_ = maps::PlanMap(layout_);
    original_ = maps::BuildMap(layout_);
    maps::WriteBytes(map_, original_);
  }

  // Every spawn's x set to kNewX, for those below `count`.
  std::vector<std::uint8_t> Saved(int count = kSpawns) const {
    std::vector<std::uint8_t> bytes = original_;
    for (int k = 0; k < count; ++k) {
      maps::PutFloat(bytes, maps::SpawnOffset(plan_, k), kNewX);
    }
    return bytes;
  }

  Outcome Save(const QStringList& more = {}) {
    return RunBound(SAVE_PROBE_PATH,
                    QStringList{QString::fromStdString(map_), "1000.5"} + more);
  }

  toolkit::BoundFolder folder_;
  std::string map_ = folder_.FilePath("a.map").toStdString();
  maps::MapLayout layout_;
  maps::MapPlan plan_;
  std::vector<std::uint8_t> original_;
};

TEST_F(SavePermissionsTest,
       WritableMapInAFolderThatRefusesNewFilesIsSavedInPlace) {
  ASSERT_TRUE(folder_.RefuseNewFiles());
  const ino_t inode = InodeOf(map_);
  const Outcome outcome = Save();
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(maps::ReadBytes(map_), Saved());
  EXPECT_EQ(InodeOf(map_), inode);
  EXPECT_EQ(folder_.Entries(), QStringList{"a.map"});
}

TEST_F(SavePermissionsTest, ReadOnlyMapIsRefusedAndLeftAlone) {
  ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(map_),
                                    QFile::ReadOwner | QFile::ReadOther));
  const Outcome outcome = Save();
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_TRUE(outcome.output.starts_with("Unknow Error: ")) << outcome.output;
  EXPECT_EQ(maps::ReadBytes(map_), original_);
  EXPECT_EQ(folder_.Entries(), QStringList{"a.map"});
}

TEST_F(SavePermissionsTest, InPlaceWriteCutOffPartWaySaysTheMapMayHoldSome) {
  ASSERT_TRUE(folder_.RefuseNewFiles());
  // Writing at or past spawn 32's x fails; what comes before lands.
  const std::int64_t limit = maps::SpawnOffset(plan_, 32);
  const Outcome outcome = Save({"--limit=" + QString::number(limit)});
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_TRUE(outcome.output.starts_with("Unknow Error: ")) << outcome.output;
  EXPECT_NE(outcome.output.find("the map may hold some of the changes"),
            std::string::npos)
      << outcome.output;
  // Whole, never cut short: the spawns before the limit changed, the rest
  // is as it was.
  EXPECT_EQ(maps::ReadBytes(map_), Saved(32));
  EXPECT_EQ(folder_.Entries(), QStringList{"a.map"});
}

TEST_F(SavePermissionsTest, InPlaceRefusesAMapWhoseLengthChangedSinceRead) {
  ASSERT_TRUE(folder_.RefuseNewFiles());
  // Told to write over the other program's change, it still cannot.
  const Outcome outcome = Save({"--grow=100", "--yes"});
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_EQ(outcome.output.substr(0, outcome.output.find('\n') + 1),
            ChangedOnDiskQuestion(map_) + "\n");
  EXPECT_NE(outcome.output.find(
                "\nUnknow Error: cannot write \"" + map_ + "\": it is " +
                std::to_string(original_.size() + 100) + " bytes long"),
            std::string::npos)
      << outcome.output;
  // Only the changes would go in, so the result would not be the map read.
  std::vector<std::uint8_t> grown = original_;
  grown.resize(grown.size() + 100, 'g');
  EXPECT_EQ(maps::ReadBytes(map_), grown);
}

// Where the folder takes no temporary file, a save writes into the map in
// place, and only into the very file that was read.
TEST_F(SavePermissionsTest, InPlaceWritesOnlyIntoTheFileThatWasRead) {
  // Another map of the same length, and other names of the map itself.
  maps::MapLayout other_layout = layout_;
  for (maps::Spawn& spawn : other_layout.spawns) spawn.z += 7;
  const std::vector<std::uint8_t> other = maps::BuildMap(other_layout);
  ASSERT_EQ(other.size(), original_.size());
  const QString other_map = folder_.FilePath("b.map");
  maps::WriteBytes(other_map.toStdString(), other);
  ASSERT_TRUE(
      QFile::link(QString::fromStdString(map_), folder_.FilePath("c.map")));
  ASSERT_EQ(
      ::link(map_.c_str(), folder_.FilePath("d.map").toStdString().c_str()), 0);
  ASSERT_TRUE(folder_.RefuseNewFiles());

  constexpr char kNotTheMap[] =
      "it is not the map that was read, and its folder refuses a new file";
  constexpr char kNoFile[] =
      "the map was not read from a file, and its folder refuses a new file";
  const struct {
    const char* what;
    QStringList options;
    const char* target;
    const char* reason;  // why it is refused; none when it is saved
  } cases[] = {
      {"another map of the same length",
       {"--to=" + other_map},
       "b.map",
       kNotTheMap},
      {"a table built from the map's bytes",
       {"--from-bytes"},
       "a.map",
       kNoFile},
      {"the map through a symbolic link",
       {"--to=" + folder_.FilePath("c.map")},
       "c.map",
       nullptr},
      {"the map by another hard link",
       {"--to=" + folder_.FilePath("d.map")},
       "d.map",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    maps::WriteBytes(map_, original_);
    maps::WriteBytes(other_map.toStdString(), other);
    const Outcome outcome = Save(c.options);
    if (c.reason == nullptr) {
      EXPECT_EQ(outcome.status, 0) << outcome.output;
      EXPECT_EQ(outcome.output, "");
      EXPECT_EQ(maps::ReadBytes(map_), Saved());
    } else {
      EXPECT_EQ(outcome.status, 1) << outcome.output;
      const std::string expected = "Unknow Error: cannot write \"" +
                                   folder_.FilePath(c.target).toStdString() +
                                   "\": " + c.reason;
      EXPECT_TRUE(outcome.output.starts_with(expected)) << outcome.output;
      EXPECT_EQ(maps::ReadBytes(map_), original_);
    }
    EXPECT_EQ(maps::ReadBytes(other_map.toStdString()), other);
  }
  EXPECT_EQ(folder_.Entries(),
            (QStringList{"a.map", "b.map", "c.map", "d.map"}));
}

// A save cut off part-way leaves some coordinates changed in the file though
// the table holds the values read: putting those back and saving must
// still write them.
TEST_F(SavePermissionsTest, ResetAndSaveAfterAPartWayFailureGiveTheMapAsRead) {
  ASSERT_TRUE(folder_.RefuseNewFiles());
  const std::int64_t limit = maps::SpawnOffset(plan_, 32);
  const Outcome outcome =
      Save({"--limit=" + QString::number(limit), "--then-reset"});
  // One message, for the failure; the second save succeeds.
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.output.starts_with("Unknow Error: ")) << outcome.output;
  EXPECT_NE(outcome.output.find("the map may hold some of the changes\n"),
            std::string::npos)
      << outcome.output;
  EXPECT_EQ(outcome.output.find('\n'), outcome.output.size() - 1)
      << outcome.output;
  EXPECT_EQ(maps::ReadBytes(map_), original_);
  EXPECT_EQ(folder_.Entries(), QStringList{"a.map"});
}

// What a save cut off part-way left in the map is this program's own
// writing: saving again asks nothing and completes it.
TEST_F(SavePermissionsTest, SavingAgainAfterAPartWayFailureAsksNothing) {
  ASSERT_TRUE(folder_.RefuseNewFiles());
  const std::int64_t limit = maps::SpawnOffset(plan_, 32);
  const Outcome outcome =
      Save({"--limit=" + QString::number(limit), "--then-save"});
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  // One message, for the failure, and no question.
  EXPECT_TRUE(outcome.output.starts_with("Unknow Error: ")) << outcome.output;
  EXPECT_EQ(outcome.output.find('\n'), outcome.output.size() - 1)
      << outcome.output;
  EXPECT_EQ(maps::ReadBytes(map_), Saved());
  EXPECT_EQ(folder_.Entries(), QStringList{"a.map"});
}

}  // namespace
}  // namespace tarnwell
