// Saving onto a disk with no room for the new copy: a small tmpfs, filled
// up once the map is on it. Mounting needs root; elsewhere the test skips.
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <cstring>
#include <vector>

#include "spawn_editor/main_window/tests/main_frm_fixture.h"

namespace tarnwell {
namespace {

class FullDiskTest : public MainFrmTest {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
    ASSERT_TRUE(QDir(dir.path()).mkdir("disk"));
    if (::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=1m") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    is_mounted_ = true;
  }

  void TearDown() override {
    // Detached, so a file still open after a failed test cannot keep it.
    if (is_mounted_) ::umount2(disk_.c_str(), MNT_DETACH);
  }

  // Takes every free byte of the disk.
  void FillDisk() {
    const int fd =
        ::open((disk_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::vector<char> block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    const int error = errno;
    ::close(fd);
    ASSERT_EQ(error, ENOSPC) << std::strerror(error);
  }

  std::string disk_ = PathOf("disk");
  bool is_mounted_ = false;
};

// A large map goes out as it is written; a small one is still held in the
// save file's buffer when it is committed, where a failure is easy to miss.
class FullDiskSizeTest : public FullDiskTest,
                         public ::testing::WithParamInterface<std::int64_t> {};

TEST_P(FullDiskSizeTest, SaveReportsKeepsTheMapAndTheEditsAndGoesOn) {
  maps::MapLayout layout;
  layout.spawns = NumberedSpawns(16);
  layout.fill = maps::Fill::kPattern;
  layout.file_size = GetParam();
  const std::vector<std::uint8_t> original = maps::BuildMap(layout);
  const std::string path = disk_ + "/a.map";
  maps::WriteBytes(path, original);
  const std::vector<Coords> changed = OpenAndChangeSpawn3(path);
  FillDisk();

  ExpectSaveFailsAndKeeps(changed, path);
  EXPECT_EQ(maps::ReadBytes(path), original);
  EXPECT_EQ(QDir(QString::fromStdString(disk_))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                           QDir::NoDotAndDotDot),
            (QStringList{"a.map", "filler"}));
}

INSTANTIATE_TEST_SUITE_P(LargeAndSmallMaps, FullDiskSizeTest,
                         ::testing::Values(std::int64_t{300} << 10,
                                           std::int64_t{4} << 10));

}  // namespace
}  // namespace tarnwell
