#include "spawn_editor/map_file/map_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "spawn_editor/main_window/map_save.h"
#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/testing/map_builder.h"
#include "toolkit/testing/failing_sync.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace tarnwell {
namespace {

using testing::BuildMap;
using testing::MapLayout;
using testing::ReadBytes;
using testing::WorkedLayout;

TEST(SwapHexBytesTest, ReversesThePairsOfEightDigits) {
  const struct {
    std::string in;
    std::string out;
  } cases[] =
      {
          {"1A2B3C4D", "4D3C2B1A"},   {"1A", "1A000000"},
          {"", "00000000"},           {"3F800000", "0000803F"},
          {"FF1A2B3C4D", "4D3C2B1A"},  // longer text loses its leading digits
      };
  for (const auto& c : cases) EXPECT_EQ(SwapHexBytes(c.in), c.out) << c.in;
}

TEST(PutHexBytesTest, FirstPairGoesToTheLowestOffset) {
  std::vector<std::uint8_t> image(8, 0xEE);
  PutHexBytes(image, "0A0B0C0D", 2);
  EXPECT_EQ(image, (std::vector<std::uint8_t>{0xEE, 0xEE, 10, 11, 12, 13, 0xEE,
                                              0xEE}));
  PutHexBytes(image, "7", 0);
  EXPECT_EQ(image[0], 0);
  EXPECT_EQ(image[3], 7);
  PutHexBytes(image, "ZZ01ff02", 4);
  EXPECT_EQ(image[4], 0);  // not two hexadecimal digits
  EXPECT_EQ(image[6], 255);
  EXPECT_THROW(PutHexBytes(image, "00000000", 5), MapError);
  EXPECT_THROW(PutHexBytes(image, "00000000", -1), MapError);
}

class MapWriterTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
  }

  // Writes the bytes as a map and reads it into table_.
  std::string Open(const std::vector<std::uint8_t>& bytes,
                   const std::string& name = "test.map") {
    const std::string path = Path(name);
    testing::WriteBytes(path, bytes);
    std::vector<std::string> list;
    ReadSpawnTable(path, list, table_);
    return path;
  }

  QTemporaryDir dir_;
  SpawnTable table_;
  toolkit::ScriptedDialogs dialogs_{"Tarnwick"};
};

TEST_F(MapWriterTest, SavingWithoutEditsKeepsEveryByte) {
  MapLayout large;
  large.fill = testing::Fill::kPattern;
  large.tags_before = {{"bitm", 4096}, {"mod2", 100000}};
  large.file_size = 3 << 20;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int k = 0; k < 500; ++k) {
    // 12.3456f and 0.001f would move by a unit if they were re-encoded.
    large.spawns.push_back({12.3456f * static_cast<float>(k), 0.001f,
                            k % 7 == 0 ? nan : -1.1f * static_cast<float>(k)});
  }
  for (const auto& bytes : {WorkedLayout(), BuildMap(large)}) {
    const std::string path = Open(bytes);
    ASSERT_TRUE(WriteSpawnTable(table_, path, dialogs_));
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(table_.MapImage, bytes);
  }
  EXPECT_TRUE(dialogs_.calls.empty());
}

TEST_F(MapWriterTest, AChangedCoordinateIsWrittenAsEncodedAndNothingElse) {
  const std::string path = Open(WorkedLayout());
  table_.Spawns[1].y = 1;  // was 12.3456
  table_.Spawns[0].z = 12.34560012817384;
  ASSERT_TRUE(WriteSpawnTable(table_, path, dialogs_));

  std::vector<std::uint8_t> expected = WorkedLayout();
  const std::uint8_t one[] = {0x00, 0x00, 0x80, 0x3F};
  std::copy(std::begin(one), std::end(one), expected.begin() + 656);
  const std::uint8_t truncated[] = {0x93, 0x87, 0x45, 0x41};
  std::copy(std::begin(truncated), std::end(truncated), expected.begin() + 608);
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(table_.MapImage, expected);
}

TEST_F(MapWriterTest, NoToTheEncodersQuestionAbandonsTheSave) {
  const std::string path = Open(WorkedLayout());
  table_.Spawns[0].x = 5;
  table_.Spawns[1].x = 3e9;
  dialogs_.msgbox_answers = {toolkit::kNo};
  EXPECT_FALSE(WriteSpawnTable(table_, path, dialogs_));
  EXPECT_EQ(dialogs_.calls.size(), 1u);  // the question, nothing after it
  EXPECT_FALSE(dialogs_.ended());
  EXPECT_EQ(ReadBytes(path), WorkedLayout());
  EXPECT_EQ(table_.MapImage, WorkedLayout());
}

TEST_F(MapWriterTest, YesToTheEncodersQuestionWritesWhatItGave) {
  const std::string path = Open(WorkedLayout());
  table_.Spawns[0].x = 3000000000.5;
  dialogs_.msgbox_answers = {toolkit::kYes};
  EXPECT_TRUE(WriteSpawnTable(table_, path, dialogs_));
  const auto bytes = ReadBytes(path);
  EXPECT_EQ(testing::GetDword(bytes, 600), 0x3F000000u);
}

TEST_F(MapWriterTest, AFailedWriteReportsAndKeepsImageAndFile) {
  const std::string path = Open(WorkedLayout());
  table_.Spawns[0].y = 7;
  const std::string folder = Path("folder.map");
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
  for (const std::string& target :
       {Path("no such folder/test.map"), folder, std::string()}) {
    dialogs_.calls.clear();
    EXPECT_FALSE(WriteSpawnTable(table_, target, dialogs_)) << target;
    ASSERT_EQ(dialogs_.calls.size(), 1u) << target;
    EXPECT_EQ(dialogs_.calls[0].text.rfind("Unknow Error: ", 0), 0u)
        << dialogs_.calls[0].text;
    EXPECT_GT(dialogs_.calls[0].text.size(), 14u);
    EXPECT_EQ(dialogs_.calls[0].buttons, toolkit::kOkOnly);
    EXPECT_EQ(dialogs_.calls[0].title, "Tarnwick");
    EXPECT_FALSE(dialogs_.ended());
    EXPECT_EQ(table_.MapImage, WorkedLayout()) << target;
  }
  EXPECT_EQ(ReadBytes(path), WorkedLayout());
  // The working value survives, so a later save can still write it.
  EXPECT_TRUE(WriteSpawnTable(table_, path, dialogs_));
  EXPECT_EQ(testing::GetDword(ReadBytes(path), 604), 0x40E00000u);
}

TEST_F(MapWriterTest, SavingWithNoMapOpenFails) {
  SpawnTable empty;
  EXPECT_FALSE(WriteSpawnTable(empty, Path("new.map"), dialogs_));
  EXPECT_EQ(dialogs_.messages(),
            (std::vector<std::string>{"Unknow Error: No map is open"}));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("new.map"))));
}

TEST_F(MapWriterTest, APathNamingNoFileYetGetsTheWholeImage) {
  Open(WorkedLayout());
  table_.Spawns[1].z = -2.5;
  const std::string fresh = Path("fresh.map");
  ASSERT_TRUE(WriteSpawnTable(table_, fresh, dialogs_));
  EXPECT_EQ(ReadBytes(fresh), table_.MapImage);
  EXPECT_EQ(testing::GetDword(table_.MapImage, 660), 0xC0200000u);
}

TEST_F(MapWriterTest, ALongerFileIsReplacedByTheImage) {
  Open(WorkedLayout());
  const std::string other = Path("longer.map");
  testing::WriteBytes(other, std::vector<std::uint8_t>(2000, 0x55));
  ASSERT_TRUE(WriteSpawnTable(table_, other, dialogs_));
  EXPECT_EQ(ReadBytes(other), WorkedLayout());
}

// A sync that fails is a failed save: the map stays as it was, and so do
// the image and the working values.
TEST_F(MapWriterTest, AFailedSyncKeepsTheMapAndSaysWhy) {
  const std::string path = Open(WorkedLayout());
  table_.Spawns[0].y = 7;
  {
    const toolkit::FailingSync failing(EIO);
    EXPECT_FALSE(WriteSpawnTable(table_, path, dialogs_));
  }
  EXPECT_EQ(dialogs_.messages(),
            (std::vector<std::string>{"Unknow Error: cannot write \"" + path +
                                      "\": " + std::strerror(EIO)}));
  EXPECT_EQ(ReadBytes(path), WorkedLayout());
  EXPECT_EQ(table_.MapImage, WorkedLayout());
  EXPECT_EQ(table_.Spawns[0].y, 7);
}

// The map took its place but the disk did not confirm its folder: it is
// written, and the writer says it may not survive a power cut.
TEST_F(MapWriterTest, AFolderTheDiskDidNotConfirmIsWrittenButSaidSo) {
  const std::string path = Open(WorkedLayout());
  table_.Spawns[0].y = 7;
  bool is_durable = true;
  {
    const toolkit::FailingSync failing(EIO, {},
                                       toolkit::FailingSync::Fails::kFolders);
    EXPECT_TRUE(WriteSpawnTable(table_, path, dialogs_, &is_durable));
    EXPECT_EQ(failing.count(), 1);
  }
  EXPECT_FALSE(is_durable);
  EXPECT_EQ(dialogs_.messages(),
            (std::vector<std::string>{
                "Unknow Error: the map \"" + path +
                "\" was written, but the disk did not confirm it (" +
                std::strerror(EIO) + "), so it may not survive a power cut"}));
  EXPECT_EQ(ReadBytes(path), table_.MapImage);
  EXPECT_NE(ReadBytes(path), WorkedLayout());
  // What it wrote is its own: a second save asks nothing.
  EXPECT_TRUE(WriteSpawnTable(table_, path, dialogs_, &is_durable));
  EXPECT_TRUE(is_durable);
  EXPECT_EQ(dialogs_.messages().size(), 1u);
}

// Sets the file's modification time `seconds` from now.
void SetModified(const std::string& path, int seconds) {
  const timespec now = {::time(nullptr) + seconds, 0};
  const timespec times[2] = {now, now};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0)
      << std::strerror(errno);
}

// What another program may do to the map between Open Map and Save Map.
struct OtherProgram {
  const char* what;
  std::function<void(const std::string& path)> act;
  bool is_change;  // whether the save must ask before writing over it
};

std::vector<std::uint8_t> WithByte(std::int64_t offset, std::uint8_t value) {
  std::vector<std::uint8_t> bytes = WorkedLayout();
  bytes[static_cast<std::size_t>(offset)] = value;
  return bytes;
}

// Writes `bytes` into a new file and renames it over `path`, as a program
// that saves atomically does.
void Replace(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  testing::WriteBytes(path + ".new", bytes);
  ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
}

std::vector<OtherProgram> OtherPrograms() {
  return {
      {"rewrites it atomically",
       [](const std::string& path) { Replace(path, WithByte(50, 0x77)); },
       true},
      {"rewrites it atomically with the same bytes",
       [](const std::string& path) { Replace(path, WorkedLayout()); }, false},
      {"changes a byte in place",
       [](const std::string& path) {
         testing::OverwriteBytes(path, WithByte(50, 0x77));
       },
       true},
      {"changes a coordinate the save changes too, in place",
       [](const std::string& path) {
         testing::OverwriteBytes(path, WithByte(656, 0x01));
       },
       true},
      {"lengthens it",
       [](const std::string& path) {
         std::vector<std::uint8_t> longer = WorkedLayout();
         longer.push_back(0);
         Replace(path, longer);
       },
       true},
      {"touches it", [](const std::string& path) { SetModified(path, 10); },
       false},
      {"removes it",
       [](const std::string& path) {
         ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
       },
       false},
  };
}

// The worked map as saved with spawn 1's y set to 1.
std::vector<std::uint8_t> SavedWorkedLayout() {
  std::vector<std::uint8_t> expected = WorkedLayout();
  const std::uint8_t one[] = {0x00, 0x00, 0x80, 0x3F};
  std::copy(std::begin(one), std::end(one), expected.begin() + 656);
  return expected;
}

// The answers to the question about another program's change, by place.
constexpr int kWriteOverAnswer = 1;
constexpr int kCancelAnswer = 2;

TEST_F(MapWriterTest, AMapChangedByAnotherProgramIsWrittenOverOnlyOnWriteOver) {
  // A map written long ago is known by its identity; one written just now
  // must be compared by its bytes.
  for (const int age : {-3600, 0}) {
    for (const OtherProgram& other : OtherPrograms()) {
      SCOPED_TRACE(std::string(other.what) + ", map aged " +
                   std::to_string(age) + " s");
      const std::string path = Path("test.map");
      testing::WriteBytes(path, WorkedLayout());
      if (age != 0) SetModified(path, age);
      std::vector<std::string> list;
      ReadSpawnTable(path, list, table_);
      table_.Spawns[1].y = 1;
      other.act(path);
      const std::vector<std::uint8_t> theirs =
          QFile::exists(QString::fromStdString(path))
              ? ReadBytes(path)
              : std::vector<std::uint8_t>();
      dialogs_.calls.clear();

      if (other.is_change) {
        dialogs_.choose_answers = {kCancelAnswer};
        EXPECT_FALSE(WriteSpawnTable(table_, path, dialogs_));
        ASSERT_EQ(dialogs_.calls.size(), 1u);
        EXPECT_EQ(dialogs_.calls[0].kind,
                  toolkit::ScriptedDialogs::Kind::kChoose);
        EXPECT_EQ(dialogs_.calls[0].text, ChangedOnDiskQuestion(path));
        EXPECT_EQ(
            dialogs_.calls[0].labels,
            (std::vector<std::string>{"&Merge", "&Write Over", "&Cancel"}));
        EXPECT_EQ(dialogs_.calls[0].title, "Tarnwick");
        // Cancel writes nothing and keeps everything.
        EXPECT_EQ(ReadBytes(path), theirs);
        EXPECT_EQ(table_.MapImage, WorkedLayout());
        EXPECT_EQ(table_.Spawns[1].y, 1);
        // Asked again at the next save, which Write Over lets through.
        dialogs_.choose_answers = {kWriteOverAnswer};
      }
      EXPECT_TRUE(WriteSpawnTable(table_, path, dialogs_));
      EXPECT_EQ(dialogs_.calls.size(), other.is_change ? 2u : 0u);
      EXPECT_EQ(ReadBytes(path), SavedWorkedLayout());
    }
  }
}

// The writer itself says nothing but the encoder's question: each program
// words its result. What it reports, case by case.
TEST_F(MapWriterTest, ASaveReportsWhatHappenedForTheCallerToWord) {
  using Outcome = MapSaveResult::Outcome;
  const std::string path = Path("test.map");
  const struct {
    const char* what;
    std::function<void()> before;  // after the read, before the save
    toolkit::FailingSync::Fails fails;
    bool is_failing;
    Outcome outcome;
    std::string reason;
    bool is_written;
  } cases[] = {
      {"a plain save", [] {}, toolkit::FailingSync::Fails::kEverySync, false,
       Outcome::kSaved, "", true},
      {"another program's change",
       [&] { testing::OverwriteBytes(path, WithByte(50, 0x77)); },
       toolkit::FailingSync::Fails::kEverySync, false, Outcome::kChangedOnDisk,
       "", false},
      {"a failed sync", [] {}, toolkit::FailingSync::Fails::kEverySync, true,
       Outcome::kFailed, "cannot write \"" + path + "\": " + std::strerror(EIO),
       false},
      {"a folder the disk did not confirm", [] {},
       toolkit::FailingSync::Fails::kFolders, true, Outcome::kSavedNotDurable,
       std::strerror(EIO), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::WriteBytes(path, WorkedLayout());
    std::vector<std::string> list;
    ReadSpawnTable(path, list, table_);
    table_.Spawns[1].y = 1;
    c.before();
    const std::vector<std::uint8_t> before = ReadBytes(path);
    MapSaveResult result;
    {
      std::optional<toolkit::FailingSync> failing;
      if (c.is_failing) failing.emplace(EIO, nullptr, c.fails);
      result = SaveSpawnTable(table_, path, dialogs_);
    }
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(ReadBytes(path), c.is_written ? SavedWorkedLayout() : before);
  }
  EXPECT_TRUE(dialogs_.calls.empty());
  // Told to, it writes over the other program's change.
  testing::OverwriteBytes(path, WithByte(50, 0x77));
  EXPECT_EQ(SaveSpawnTable(table_, path, dialogs_, {.write_over_changes = true})
                .outcome,
            Outcome::kSaved);
  EXPECT_EQ(ReadBytes(path), SavedWorkedLayout());
  SpawnTable empty;
  const MapSaveResult none = SaveSpawnTable(empty, path, dialogs_);
  EXPECT_EQ(none.outcome, Outcome::kFailed);
  EXPECT_EQ(none.reason, "No map is open");
}

// What this table wrote, and what its failed writes left, is never another
// program's change.
TEST_F(MapWriterTest, ItsOwnSavesAreNoChangeByAnother) {
  const std::string path = Open(WorkedLayout());
  table_.Spawns[1].y = 1;
  ASSERT_TRUE(WriteSpawnTable(table_, path, dialogs_));
  table_.Spawns[1].y = 2;
  {
    const toolkit::FailingSync failing(EIO);
    EXPECT_FALSE(WriteSpawnTable(table_, path, dialogs_));
  }
  // Written elsewhere, then back into the map.
  ASSERT_TRUE(WriteSpawnTable(table_, Path("copy.map"), dialogs_));
  table_.Spawns[1].y = 3;
  ASSERT_TRUE(WriteSpawnTable(table_, path, dialogs_));
  EXPECT_EQ(dialogs_.messages().size(), 1u);  // the failed sync's
  EXPECT_EQ(testing::GetDword(ReadBytes(path), 656), 0x40400000u);
}

// A file that is not the map read is the user's choice of target, and is
// written over as before.
TEST_F(MapWriterTest, AnotherFileIsNoChangedMap) {
  const std::string path = Open(WorkedLayout());
  const std::string other = Path("other.map");
  testing::WriteBytes(other, WithByte(50, 0x77));
  table_.Spawns[1].y = 1;
  ASSERT_TRUE(WriteSpawnTable(table_, other, dialogs_));
  EXPECT_TRUE(dialogs_.calls.empty());
  EXPECT_EQ(ReadBytes(other), SavedWorkedLayout());
  EXPECT_EQ(ReadBytes(path), WorkedLayout());
}

}  // namespace
}  // namespace tarnwell
