// Saves from Ostrav's window that the file system refuses, staged for real
// in a probe process: a read-only map, a folder that takes no new file, a
// disk that fills up (a file size limit). The move is kept and the reason
// shown. Root ignores permission bits, so as root the probe runs without
// the override capabilities (setpriv).
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <string>

#include "coord_finder/map_view/testing/view_files.h"
#include "coord_finder/spawn_layer/tests/layer_maps.h"
#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"
#include "toolkit/testing/bound_folder.h"
#include "toolkit/testing/bound_process.h"

namespace coord_finder::testing {
namespace {

using toolkit::Outcome;
using toolkit::RunBound;
using toolkit::WhyUnbound;

class SpawnSaveFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto why = WhyUnbound()) GTEST_SKIP() << *why;
    ASSERT_TRUE(view_dir_.isValid());
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(WriteGreyView(view_dir_.filePath("grey.mvf"),
                              {.name = "Grey",
                               .picture = "grey.png",
                               .world_width = 4000,
                               .world_height = 3000,
                               .offset_x = 2000,
                               .offset_y = 1500},
                              {1600, 1200}));
    map_ = WriteMap(folder_.FilePath("five.map"), FiveSpawns());
  }

  Outcome Save(const QStringList& more = {}) {
    return RunBound(OSTRAV_SAVE_PROBE_PATH,
                    QStringList{view_dir_.filePath("grey.mvf"),
                                QString::fromStdString(map_.path)} +
                        more);
  }

  // The map view, apart from the folder whose bits the tests change.
  QTemporaryDir view_dir_;
  toolkit::BoundFolder folder_;
  MapOnDisk map_;
};

TEST_F(SpawnSaveFaultsTest, ARefusedSaveKeepsTheMoveAndSaysWhy) {
  enum class Stage { kReadOnlyMap, kFullDisk, kFullDiskInPlace };
  const struct {
    const char* what;
    Stage stage;
    const char* reason;  // in the message
  } cases[] = {
      {"a read-only map", Stage::kReadOnlyMap, "Permission denied"},
      {"a full disk", Stage::kFullDisk, "File too large"},
      {"a full disk, written in place", Stage::kFullDiskInPlace,
       "the map may hold some of the changes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder_.Restore();
    maps::WriteBytes(map_.path, map_.bytes);
    QStringList options;
    switch (c.stage) {
      case Stage::kReadOnlyMap:
        ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(map_.path),
                                          QFile::ReadOwner | QFile::ReadOther));
        break;
      case Stage::kFullDiskInPlace:
        ASSERT_TRUE(folder_.RefuseNewFiles());
        [[fallthrough]];
      case Stage::kFullDisk:
        // Room for the map up to its spawn 0's y.
        options << "--limit=" +
                       QString::number(maps::SpawnOffset(map_.plan, 0) + 4);
        break;
    }
    const Outcome outcome = Save(options);
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_TRUE(
        outcome.output.starts_with("modified=1 moved=1\nCould not save "))
        << outcome.output;
    EXPECT_NE(outcome.output.find(c.reason), std::string::npos)
        << outcome.output;
    if (c.stage != Stage::kFullDiskInPlace) {
      EXPECT_EQ(maps::ReadBytes(map_.path), map_.bytes);
    }
    EXPECT_EQ(folder_.Entries(), QStringList{"five.map"});
    QFile::setPermissions(QString::fromStdString(map_.path),
                          QFile::ReadOwner | QFile::WriteOwner);
  }
}

TEST_F(SpawnSaveFaultsTest, AFolderThatTakesNoNewFileIsSavedInPlaceQuietly) {
  ASSERT_TRUE(folder_.RefuseNewFiles());
  const Outcome outcome = Save();
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.output, "modified=0 moved=1\n");
  EXPECT_NE(maps::ReadBytes(map_.path), map_.bytes);
}

}  // namespace
}  // namespace coord_finder::testing
