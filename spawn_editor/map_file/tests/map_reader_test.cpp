/*
 * Checks ReadSpawnTable, LoadMapImage and ParseSpawnTable. It covers decoding the worked layout
 * and builder maps, the identity kept for a map read from disk, reading from pipes and FIFOs, the
 * rules for finding the scenario tag and its spawn block, and failing input. A failed read must
 * throw MapError with a message that names the field, offset and file length, and must leave the
 * table and the name list as they were. MapReaderTest gives each test a temporary folder that
 * Write fills.
 */
#include "spawn_editor/map_file/map_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "spawn_editor/map_file/testing/map_builder.h"

namespace tarnwell {
namespace {

using testing::BuildMap;
using testing::MapLayout;
using testing::Patch;
using testing::Tag;
using testing::WorkedLayout;
using testing::WorkedMapLayout;

// Gives the four bytes of value, low byte first, as the map stores a dword.
Patch Dword(std::int64_t offset, std::uint32_t value) {
  return Patch{
      offset,
      {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
       static_cast<std::uint8_t>(value >> 16),
       static_cast<std::uint8_t>(value >> 24)}};
}

// Coordinates are compared exactly, and lists of different lengths are unequal.
bool SamePoints(const std::vector<SpawnPoint>& a,
                const std::vector<SpawnPoint>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k].x != b[k].x || a[k].y != b[k].y || a[k].z != b[k].z) return false;
  }
  return true;
}

class MapReaderTest : public ::testing::Test {
 protected:
  // Files land in the test's temporary folder, so a second Write under the same name replaces the
  // first.
  std::string Write(const std::vector<std::uint8_t>& bytes,
                    const std::string& name = "test.map") {
    const std::string path =
        dir_.filePath(QString::fromStdString(name)).toStdString();
    testing::WriteBytes(path, bytes);
    return path;
  }

  QTemporaryDir dir_;
};

TEST_F(MapReaderTest, ReadsTheWorkedLayout) {
  SpawnTable table;
  std::vector<std::string> list;
  ReadSpawnTable(Write(WorkedLayout()), list, table);

  EXPECT_EQ(table.MapImage, WorkedLayout());
  EXPECT_EQ(table.DataBias, 100);
  EXPECT_EQ(table.SpawnCount, 2u);
  EXPECT_EQ(table.SpawnTableOffset, 600);
  ASSERT_EQ(table.Spawns.size(), 2u);
  EXPECT_EQ(table.Spawns[0].x, 1);
  EXPECT_EQ(table.Spawns[0].y, -2.5);
  EXPECT_EQ(table.Spawns[0].z, 100);
  // Spawns hold the stored single-precision values exactly, so a stored 1.1 reads back as
  // 1.10000002384186.
  EXPECT_EQ(table.Spawns[1].x, 1.10000002384186);
  EXPECT_EQ(table.Spawns[1].y, 12.34560012817384);
  EXPECT_EQ(table.Spawns[1].z, -0.75);
  EXPECT_TRUE(SamePoints(table.Spawns, table.LoadedSpawns));
  // The list gets one name per spawn: its index as text.
  EXPECT_EQ(list, (std::vector<std::string>{"0", "1"}));
}

TEST_F(MapReaderTest, LoadMapImageReturnsTheDataBias) {
  SpawnTable table;
  // The 100 returned is the worked layout's data bias.
  EXPECT_EQ(LoadMapImage(Write(WorkedLayout()), table), 100);
  EXPECT_EQ(table.DataBias, 100);
  EXPECT_EQ(table.MapImage.size(), 704u);
}

TEST_F(MapReaderTest, ASecondReadReplacesTheTableAndAppendsToTheList) {
  SpawnTable table;
  std::vector<std::string> list = {"kept"};
  ReadSpawnTable(Write(WorkedLayout()), list, table);
  MapLayout layout;
  layout.spawns = {{5, 6, 7}, {8, 9, 10}, {11, 12, 13}};
  ReadSpawnTable(Write(BuildMap(layout), "second.map"), list, table);

  // The list is appended to and never cleared, while the table is replaced whole.
  EXPECT_EQ(list, (std::vector<std::string>{"kept", "0", "1", "0", "1", "2"}));
  EXPECT_EQ(table.SpawnCount, 3u);
  EXPECT_EQ(table.MapImage, BuildMap(layout));
  EXPECT_EQ(table.Spawns[2].z, 13);
  EXPECT_TRUE(SamePoints(table.Spawns, table.LoadedSpawns));
}

// What the system says of the file at `path`: device, inode, length and
// modification and status-change times.
std::optional<toolkit::FileIdentity> StatOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  // The times are turned into nanoseconds since the epoch, so identities compare them at full
  // resolution.
  return toolkit::FileIdentity{
      static_cast<std::uint64_t>(info.st_dev),
      static_cast<std::uint64_t>(info.st_ino),
      static_cast<std::int64_t>(info.st_size),
      info.st_mtim.tv_sec * std::int64_t{1'000'000'000} + info.st_mtim.tv_nsec,
      info.st_ctim.tv_sec * std::int64_t{1'000'000'000} + info.st_ctim.tv_nsec};
}

// Identity follows device and inode, not the path: a hard link shares it, while an identical copy
// does not.
TEST_F(MapReaderTest, AFileOnDiskIsKeptByItsIdentity) {
  const std::string path = Write(WorkedLayout());
  const std::string link = dir_.filePath("link.map").toStdString();
  ASSERT_EQ(::link(path.c_str(), link.c_str()), 0) << std::strerror(errno);
  const std::string copy = Write(WorkedLayout(), "copy.map");
  SpawnTable table;
  std::vector<std::string> list;
  ReadSpawnTable(path, list, table);
  EXPECT_EQ(table.SourcePath, path);
  ASSERT_TRUE(table.Source.has_value());
  EXPECT_EQ(table.Source, StatOf(path));
  EXPECT_EQ(table.Source->size, 704);
  EXPECT_EQ(table.Source, StatOf(link));  // the same file by another name
  EXPECT_NE(table.Source, StatOf(copy));  // the same bytes in another file
  // Bytes that came from no file have no identity.
  EXPECT_FALSE(ParseSpawnTable(WorkedLayout()).Source.has_value());
  EXPECT_EQ(ParseSpawnTable(WorkedLayout()).SourcePath, "");
}

// Writes `bytes` into `fd` from a thread of its own, a piece at a time with
// pauses between, as a slow producer would, then closes it.
std::thread Feed(int fd, std::vector<std::uint8_t> bytes) {
  // Writes at most 5000 bytes at a time with 2 ms pauses, so the reader sees short reads and must
  // keep going until end of file. A failed write ends the loop, and the descriptor is closed
  // either way, so the reader always reaches end of file.
  return std::thread([fd, bytes = std::move(bytes)] {
    constexpr std::size_t kPiece = 5000;
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t put = ::write(fd, bytes.data() + done,
                                  std::min(kPiece, bytes.size() - done));
      if (put <= 0) break;  // the reader gave up
      done += static_cast<std::size_t>(put);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(fd);
  });
}

// Maps that come through a pipe: no size to ask for, read to their end.
TEST_F(MapReaderTest, PipesAndFifosAreReadToTheirEnd) {
  // A reader that stops early must not end the test process.
  const auto old_pipe_handler = std::signal(SIGPIPE, SIG_IGN);
  MapLayout large = WorkedMapLayout();
  large.fill = testing::Fill::kPattern;
  // 300 << 10 is 307200 bytes. The pattern fill means a lost or misplaced chunk changes the bytes
  // compared.
  large.file_size = 300 << 10;  // more than a pipe holds at once
  // As the codec decodes the worked layout's spawns.
  const std::vector<SpawnPoint> worked_spawns = {
      {1, -2.5, 100}, {1.10000002384186, 12.34560012817384, -0.75}};
  const struct {
    const char* what;
    bool is_fifo;  // or a pipe named as "<(...)" names it
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"FIFO", true, WorkedLayout()},
      {"FIFO, larger than the pipe", true, BuildMap(large)},
      {"/dev/fd pipe", false, WorkedLayout()},
      {"/dev/fd pipe, larger than the pipe", false, BuildMap(large)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path;
    int keep_fd = -1;  // the pipe's read end, held open while it is read
    std::thread feeder;
    // A FIFO's writer blocks in open until a reader opens the FIFO, so the feeder opens it on a
    // thread of its own.
    if (c.is_fifo) {
      path = dir_.filePath("map.fifo").toStdString();
      ::unlink(path.c_str());
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
      feeder = std::thread([path, bytes = c.bytes] {
        const int fd = ::open(path.c_str(), O_WRONLY);
        if (fd >= 0) Feed(fd, bytes).join();
      });
    } else {
      int fds[2];
      ASSERT_EQ(::pipe(fds), 0) << std::strerror(errno);
      keep_fd = fds[0];
      // The read end is named through /dev/fd, so the reader opens the pipe by path while this
      // process still holds the original descriptor.
      path = "/dev/fd/" + std::to_string(fds[0]);
      feeder = Feed(fds[1], c.bytes);
    }
    SpawnTable table;
    std::vector<std::string> list;
    try {
      ReadSpawnTable(path, list, table);
    } catch (const MapError& e) {
      ADD_FAILURE() << e.what();
    }
    if (c.is_fifo) {
      // Lets a feeder still waiting for a reader go.
      const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
    // Closing the read end lets a feeder whose reader gave up go too.
    if (keep_fd >= 0) ::close(keep_fd);
    // The join comes only after both releases above, so a failed read cannot leave the test
    // waiting on the feeder.
    feeder.join();
    EXPECT_EQ(table.MapImage, c.bytes);
    // The large maps keep the worked layout's header and spawns and differ only in fill and
    // length, so both sizes decode to the same two spawns.
    EXPECT_TRUE(SamePoints(table.Spawns, worked_spawns));
    EXPECT_EQ(list, (std::vector<std::string>{"0", "1"}));
    // Nothing to know the source by again: never written in place.
    EXPECT_FALSE(table.Source.has_value());
  }
  // Restores the SIGPIPE handler saved before the loop.
  std::signal(SIGPIPE, old_pipe_handler);
}

// The class is compared after the four characters read are lowercased, so any case of "scnr"
// matches, while "rncs" and "scn " do not.
TEST(ParseSpawnTableTest, ScenarioClassIsMatchedOnLowercasedText) {
  const struct {
    std::string name;
    bool is_match;
  } cases[] = {
      {"scnr", true},  {"SCNR", true},  {"ScNr", true},
      {"rncs", false}, {"scn ", false},
  };
  for (const auto& c : cases) {
    MapLayout layout = WorkedMapLayout();
    layout.scenario_name = c.name;
    if (c.is_match) {
      EXPECT_EQ(ParseSpawnTable(BuildMap(layout)).SpawnCount, 2u) << c.name;
    } else {
      EXPECT_THROW(ParseSpawnTable(BuildMap(layout)), MapError) << c.name;
    }
  }
}

// Only the first matching entry is used. A later scnr with zeroed data is ignored, but an earlier
// one supplies a count of 0, and the read fails.
TEST(ParseSpawnTableTest, TheFirstScenarioWins) {
  MapLayout later = WorkedMapLayout();
  later.tags_after = {Tag{"scnr", 264}};  // zeroed data: a count of 0
  EXPECT_EQ(ParseSpawnTable(BuildMap(later)).SpawnCount, 2u);

  MapLayout earlier = WorkedMapLayout();
  earlier.tags_before.push_back(Tag{"SCNR", 264});
  EXPECT_THROW(ParseSpawnTable(BuildMap(earlier)), MapError);
}

// Biases with the top bit set, or negative ones, must round-trip: DataBias reads back as given,
// and spawn 0's y still decodes as 2.
TEST(ParseSpawnTableTest, AddressesAndBiasesUseFullWidthArithmetic) {
  const struct {
    std::int64_t index_bias;
    std::int64_t data_bias;
  } cases[] = {
      {0xF0000000, 0x80000000},  // addresses with the top bit set
      {-100, -150},              // addresses below the offsets they stand for
      {0, 0},
  };
  for (const auto& c : cases) {
    MapLayout layout;
    layout.index_bias = c.index_bias;
    layout.data_bias = c.data_bias;
    layout.spawns = {{1, 2, 3}};
    const SpawnTable table = ParseSpawnTable(BuildMap(layout));
    EXPECT_EQ(table.DataBias, c.data_bias);
    EXPECT_EQ(table.Spawns[0].y, 2);
  }
}

// The pattern fill leaves nonzero bytes after each record's twelve coordinate bytes, and the
// decoded coordinates must not pick them up.
TEST(ParseSpawnTableTest, OnlyTheFirstTwelveBytesOfARecordAreRead) {
  MapLayout layout;
  layout.spawns = {{-1, 0.25f, 4096}, {7, 8, 9}};
  layout.fill = testing::Fill::kPattern;
  const SpawnTable table = ParseSpawnTable(BuildMap(layout));
  EXPECT_EQ(table.Spawns[0].x, -1);
  EXPECT_EQ(table.Spawns[0].y, 0.25);
  EXPECT_EQ(table.Spawns[1].z, 9);
}

struct BadInput {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::string reason;  // part of the message
};

// Each input is the worked layout with dwords overwritten. Offset 16 holds the index offset, 104
// the index record count, 108 the first entry's data address, 124 the number of tag entries, 168
// the scenario entry's data address, and 576 and 580 the scenario's spawn count and spawn block
// address.
std::vector<BadInput> BadInputs() {
  auto worked = [](std::vector<Patch> patches, std::int64_t size = 0) {
    MapLayout layout = WorkedMapLayout();
    layout.patches = std::move(patches);
    layout.file_size = size;
    return BuildMap(layout);
  };
  MapLayout no_scenario = WorkedMapLayout();
  no_scenario.scenario_name = "rncs";
  // Traced numbers: 40 entries of 16 bytes from 144 put entry 35 at 704, the first one past the
  // end, and the x's at 160 keep entry 1 from matching. 0xFFFFFFFF records of 12 bytes after 132
  // put entry 0 at 51539607672. Address 10 minus bias 100 gives -90. Spawn addresses 0xFFFFFFFF
  // and 0 give 4294967195 and -100.
  return {
      {"empty file", {}, "bad.map\": is empty"},
      {"shorter than the header", std::vector<std::uint8_t>(18),
       "the index offset at offset 16"},
      {"index offset past the end", worked({Dword(16, 5000)}),
       "the index address at offset 5000 runs past the end of the 704-byte"},
      {"first tag entry past the end", worked({Dword(108, 0x10000)}),
       "the first tag entry's data address"},
      {"tag entries past the end",
       worked({Dword(124, 40), Patch{160, {'x', 'x', 'x', 'x'}}}),
       "tag entry 35 at offset 704 runs past the end"},
      {"index records past the end", worked({Dword(104, 0xFFFFFFFF)}),
       "tag entry 0 at offset 51539607672"},
      {"scenario before the start", worked({Dword(168, 10)}),
       "the scenario data at offset -90 lies before the start of the file"},
      {"scenario past the end", worked({Dword(168, 100000)}),
       "the scenario data at offset 99900 runs past the end"},
      {"no scenario", BuildMap(no_scenario),
       "no tag of class \"scnr\" among the 2 tag entries"},
      {"spawn block partly outside", worked({}, 650),
       "the spawn block (2 records) at offset 600 runs past the end of the "
       "650-byte file"},
      {"spawn block wholly outside", worked({Dword(580, 0xFFFFFFFF)}),
       "the spawn block (2 records) at offset 4294967195"},
      {"spawn block before the start", worked({Dword(580, 0)}),
       "the spawn block (2 records) at offset -100 lies before"},
      {"spawn count 0", worked({Dword(576, 0)}),
       "the scenario at offset 320 lists no spawn points"},
      {"spawn count 0xFFFFFFFF", worked({Dword(576, 0xFFFFFFFF)}),
       "the spawn block (4294967295 records) at offset 600 runs past"},
  };
}

// Whatever each bad file fails on, the table keeps every field of the good read and the list keeps
// only its two names.
TEST_F(MapReaderTest, BadInputFailsWithAReasonAndKeepsTheEarlierTable) {
  SpawnTable table;
  std::vector<std::string> list;
  ReadSpawnTable(Write(WorkedLayout(), "good.map"), list, table);
  const SpawnTable before = table;

  for (const BadInput& bad : BadInputs()) {
    const std::string path = Write(bad.bytes, "bad.map");
    try {
      ReadSpawnTable(path, list, table);
      ADD_FAILURE() << bad.name << " was read";
    } catch (const MapError& e) {
      EXPECT_NE(std::string(e.what()).find(bad.reason), std::string::npos)
          << bad.name << ": " << e.what();
    }
    EXPECT_EQ(table.MapImage, before.MapImage) << bad.name;
    EXPECT_EQ(table.SpawnCount, 2u) << bad.name;
    EXPECT_EQ(table.DataBias, before.DataBias) << bad.name;
    EXPECT_EQ(table.SpawnTableOffset, before.SpawnTableOffset) << bad.name;
    EXPECT_TRUE(SamePoints(table.Spawns, before.Spawns)) << bad.name;
    EXPECT_TRUE(SamePoints(table.LoadedSpawns, before.LoadedSpawns))
        << bad.name;
    EXPECT_EQ(list, (std::vector<std::string>{"0", "1"})) << bad.name;
  }
}

// A path that cannot be read leaves both the table and the list empty. The empty path fails at
// open.
TEST_F(MapReaderTest, MissingOrUnreadablePathFails) {
  SpawnTable table;
  std::vector<std::string> list;
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {dir_.filePath("absent.map").toStdString(),
       "absent.map\": cannot open: No such file or directory"},
      {dir_.path().toStdString(), "\": is a folder"},
      {std::string(), "\"\": cannot open: "},
  };
  for (const auto& c : cases) {
    try {
      ReadSpawnTable(c.path, list, table);
      ADD_FAILURE() << c.path << " was read";
    } catch (const MapError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << e.what();
    }
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(list.empty());
  }
}

TEST_F(MapReaderTest, AFileTooLargeToHoldFailsWithAReason) {
  // A sparse file far larger than memory: reading it must fail cleanly, not
  // end the program.
  const QString path = dir_.filePath("huge.map");
  QFile file(path);
  // 1 << 43 bytes is 8 TiB. The test is skipped where the file system refuses a sparse file that
  // large.
  if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64{1} << 43)) {
    GTEST_SKIP() << "this file system holds no 8 TiB sparse file";
  }
  file.close();
  SpawnTable table;
  std::vector<std::string> list;
  try {
    ReadSpawnTable(path.toStdString(), list, table);
    ADD_FAILURE() << "an 8 TiB file was read";
  } catch (const MapError& e) {
    // The message names the path and a 4 GiB limit, and the table and list stay empty.
    EXPECT_EQ(
        std::string(e.what()),
        "\"" + path.toStdString() + "\": is larger than a map can be (4 GiB)");
  }
  EXPECT_TRUE(table.empty());
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace tarnwell
