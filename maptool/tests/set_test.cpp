#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <string>

#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

using tarnwell::testing::Spawn;

class SetTest : public ToolTest {
 protected:
  QString map_ = WriteMap("four.map", kFourSpawns);
};

TEST_F(SetTest, ChangesOnlyTheAxesGivenAndListShowsThem) {
  const ToolRun set =
      RunTool({"set", map_, "--from", "3", "--to", "2", "--y", "2.5"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  EXPECT_EQ(set.out,
            "spawn 2: y 12.3456001281738 -> 2.5\n"
            "spawn 3: y -2.5 -> 2.5\n"
            "wrote " +
                map_.toStdString() + ": 2 coordinates changed\n");
  const ToolRun list = RunTool({"list", map_, "--format", "csv"});
  EXPECT_EQ(list.out,
            "index,x,y,z\n"
            "0,1,2,3\n"
            "1,-10.5,20.25,0.100000001490116\n"
            "2,1.10000002384186,2.5,-0.75\n"
            "3,100,2.5,7\n");
}

// --spawns edits the spawns of a list, each once however often it is
// named, and --dx and its like add to each stored value, the sum stored by
// the editor's codec as a typed value is (10.3456001281738 reads back as
// 10.3455991744995); a list or a sum the map cannot take writes nothing.
TEST_F(SetTest, EditsAListOfSpawnsByValueOrByOffset) {
  const std::string unchanged =
      "index,x,y,z\n0,1,2,3\n1,-10.5,20.25,0.100000001490116\n"
      "2,1.10000002384186,12.3456001281738,-0.75\n3,100,-2.5,7\n";
  const struct {
    QStringList options;
    int exit_code;
    std::string list;  // of the map written, or of the map itself on failure
  } cases[] = {
      {{"--spawns", "1-2", "--dx", "0.5"},
       0,
       "index,x,y,z\n0,1,2,3\n1,-10,20.25,0.100000001490116\n"
       "2,1.60000002384186,12.3456001281738,-0.75\n3,100,-2.5,7\n"},
      {{"--spawns", "2-1", "--z", "5"},
       0,
       "index,x,y,z\n0,1,2,3\n1,-10.5,20.25,5\n"
       "2,1.10000002384186,12.3456001281738,5\n3,100,-2.5,7\n"},
      {{"--spawns", "0-2,1,2-1", "--dy", "-2"},
       0,
       "index,x,y,z\n0,1,0,3\n1,-10.5,18.25,0.100000001490116\n"
       "2,1.10000002384186,10.3455991744995,-0.75\n3,100,-2.5,7\n"},
      {{"--spawns", "3,0", "--x", "4", "--dz", "1"},
       0,
       "index,x,y,z\n0,4,2,4\n1,-10.5,20.25,0.100000001490116\n"
       "2,1.10000002384186,12.3456001281738,-0.75\n3,4,-2.5,8\n"},
      {{"--from", "0", "--to", "1", "--dx", "-1"},
       0,
       "index,x,y,z\n0,0,2,3\n1,-11.5,20.25,0.100000001490116\n"
       "2,1.10000002384186,12.3456001281738,-0.75\n3,100,-2.5,7\n"},
      {{"--spawns", "1,4", "--dx", "1"}, 1, unchanged},
      {{"--spawns", "0,3", "--dx", "3e9"}, 1, unchanged},
      {{"--spawns", "1,,2", "--x", "1"}, 2, unchanged},
      {{"--spawns", "1", "--from", "0", "--to", "1", "--x", "1"}, 2, unchanged},
      {{"--spawns", "1", "--x", "1", "--dx", "1"}, 2, unchanged},
  };
  const std::string original = unchanged;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.join(' ').toStdString());
    QFile::remove(Path("new.map"));
    const ToolRun run = RunTool(
        QStringList{"set", map_, "--output", Path("new.map")} + c.options);
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    const QString written = c.exit_code == 0 ? Path("new.map") : map_;
    EXPECT_EQ(RunTool({"list", written, "--format", "csv"}).out, c.list);
    EXPECT_EQ(c.exit_code == 0, QFile::exists(Path("new.map")));
  }
  EXPECT_EQ(RunTool({"list", map_, "--format", "csv"}).out, original);
}

TEST_F(SetTest, PrintsTheNewValueAsItReadsBackFromTheMap) {
  const ToolRun set =
      RunTool({"set", map_, "--from", "0", "--to", "0", "--x", "1.1"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  // 1.1 is stored truncated, as the editor stores it.
  EXPECT_EQ(set.out.substr(0, set.out.find('\n')),
            "spawn 0: x 1 -> 1.09999990463257");
}

// The four bytes stored at spawn k's coordinate on `axis`, in file order.
std::array<std::uint8_t, 4> StoredAt(const std::vector<std::uint8_t>& map,
                                     const std::vector<Spawn>& spawns,
                                     std::size_t k, std::size_t axis) {
  tarnwell::testing::MapLayout layout;
  layout.spawns = spawns;
  const std::int64_t at =
      tarnwell::testing::SpawnOffset(tarnwell::testing::PlanMap(layout), k) +
      4 * static_cast<std::int64_t>(axis);
  std::array<std::uint8_t, 4> bytes{};
  std::copy_n(map.begin() + at, 4, bytes.begin());
  return bytes;
}

// The editor's codec truncates toward zero; each row is written out by hand
// from its worked examples, not from the codec.
TEST_F(SetTest, StoresTheBytesOfTheEditorsCodec) {
  const struct {
    const char* text;
    std::array<std::uint8_t, 4> bytes;  // file order
  } cases[] = {
      {"1", {0x00, 0x00, 0x80, 0x3F}},
      {"-2.5", {0x00, 0x00, 0x20, 0xC0}},
      {"100.25", {0x00, 0x80, 0xC8, 0x42}},
      {"0.5", {0x00, 0x00, 0x00, 0x3F}},
      {".5", {0x00, 0x00, 0x00, 0x3F}},
      {"-0.75", {0x00, 0x00, 0x40, 0xBF}},
      {"1.1", {0xCC, 0xCC, 0x8C, 0x3F}},
      {"0.1", {0xCC, 0xCC, 0xCC, 0x3D}},
      {"1e-3", {0x6E, 0x12, 0x83, 0x3A}},
      {"16777217", {0x00, 0x00, 0x80, 0x4B}},
      {"2147483647", {0xFF, 0xFF, 0xFF, 0x4E}},
      {"-0.0000000001", {0x00, 0x00, 0x00, 0x00}},
  };
  const std::vector<Spawn> spawns = {{7, 7, 7}};
  const QString map = WriteMap("seven.map", spawns);
  const std::vector<std::uint8_t> original = Bytes(map);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ToolRun set = RunTool({"set", map, "--from", "0", "--to", "0", "--y",
                                 c.text, "--output", Path("out.map")});
    ASSERT_EQ(set.exit_code, 0) << set.err;
    const std::vector<std::uint8_t> written = Bytes(Path("out.map"));
    EXPECT_EQ(StoredAt(written, spawns, 0, 1), c.bytes);
    // Nothing but the one coordinate moves.
    std::vector<std::uint8_t> expected = original;
    tarnwell::testing::MapLayout layout;
    layout.spawns = spawns;
    const std::int64_t at =
        tarnwell::testing::SpawnOffset(tarnwell::testing::PlanMap(layout), 0) +
        4;
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + at);
    EXPECT_EQ(written, expected);
  }
}

// Typing back what list printed, or a spreadsheet's rounding of it, must
// leave the map exactly as it was: same bytes, same time stamp.
TEST_F(SetTest, ValuesTheMapAlreadyHoldsChangeNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<Spawn> spawns = {
      {17.09f, 1.1f, -0.0f},
      {nan, inf, -inf},
      // 1.1 truncated, as the editor stores it.
      {std::bit_cast<float>(0x3F8CCCCCu), 0, 3.0f},
  };
  const QString map = WriteMap("held.map", spawns);
  const struct {
    const char* spawn;
    const char* axis;
    std::string text;
  } cases[] = {
      {"0", "--x", "17.09"},
      {"0", "--x", "17.0900001525878"},
      {"0", "--x", "1.709E1"},
      {"0", "--y", "1.1"},
      {"0", "--y", "1.10000002384186"},
      {"0", "--z", "-0"},
      // Equal as numbers: what a spreadsheet makes of a stored -0, and back.
      {"0", "--z", "0"},
      {"2", "--y", "-0"},
      {"1", "--x", "nan"},
      {"1", "--y", "inf"},
      {"1", "--z", "-inf"},
      // Not the nearest float, but the codec gives the stored bytes back.
      {"2", "--x", "1.1"},
      {"2", "--z", "3.0000000001"},
  };
  const std::vector<std::uint8_t> original = Bytes(map);
  const QDateTime stamp = QFileInfo(map).lastModified();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.spawn) + " " + c.axis + " " + c.text);
    const ToolRun set = RunTool({"set", map, "--from", c.spawn, "--to", c.spawn,
                                 c.axis, QString::fromStdString(c.text)});
    ASSERT_EQ(set.exit_code, 0) << set.err;
    EXPECT_EQ(set.out, "no coordinate changed; " + map.toStdString() +
                           " left as it was\n");
    EXPECT_EQ(Bytes(map), original);
    EXPECT_EQ(QFileInfo(map).lastModified(), stamp);
  }
}

TEST_F(SetTest, CountsOnlyCoordinatesWhoseBytesChange) {
  const ToolRun set = RunTool(
      {"set", map_, "--from", "0", "--to", "3", "--x", "1", "--z", "7"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  // Spawn 0 already holds x 1 and spawn 3 z 7.
  EXPECT_EQ(set.out,
            "spawn 0: z 3 -> 7\n"
            "spawn 1: x -10.5 -> 1, z 0.100000001490116 -> 7\n"
            "spawn 2: x 1.10000002384186 -> 1, z -0.75 -> 7\n"
            "spawn 3: x 100 -> 1\n"
            "wrote " +
                map_.toStdString() + ": 6 coordinates changed\n");
}

// Numbers read the same in every locale, and digit grouping is never
// guessed at: "2,500" could mean 2500 or 2.5.
TEST_F(SetTest, ReadsNumbersOneWayInEveryLocale) {
  const struct {
    const char* text;
    const char* shown;  // as list shows the stored value; empty: refused
  } cases[] = {
      {"2.5", "2.5"},      {".5", "0.5"},   {"5.", "5"},
      {"-1.5e3", "-1500"}, {"+3", "3"},     {"2E-1", "0.199999988079071"},
      {"2,500", ""},       {"1,234.5", ""}, {"1 000", ""},
      {"1.000,5", ""},     {"2,5", ""},     {"", ""},
      {"0x10", ""},        {"1e", ""},      {"one", ""},
      {" 2", ""},          {"2.5.1", ""},
  };
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(locale) + " \"" + c.text + "\"");
      const QString out = Path("out.map");
      QFile::remove(out);
      const ToolRun set = RunTool({"set", map_, "--from", "1", "--to", "1",
                                   "--z", c.text, "--output", out},
                                  {{"LC_ALL", locale}, {"LANG", locale}});
      if (*c.shown == '\0') {
        EXPECT_EQ(set.exit_code, 2);
        EXPECT_EQ(set.err, std::string("maptool: set: --z \"") + c.text +
                               "\" is not a number (use \".\" as the decimal "
                               "point and no digit grouping, as in 1234.5)\n"
                               "Try 'maptool set --help' for more "
                               "information.\n");
        EXPECT_FALSE(QFile::exists(out));
        continue;
      }
      ASSERT_EQ(set.exit_code, 0) << set.err;
      const ToolRun list = RunTool({"list", out, "--format", "csv"});
      EXPECT_NE(list.out.find(std::string(",") + c.shown + "\n2,"),
                std::string::npos)
          << list.out;
    }
  }
}

// A map can come from a pipe and go to one; what changed is then said on
// standard error, where it cannot end up inside the map.
TEST_F(SetTest, ReadsStandardInputAndWritesStandardOutput) {
  const std::vector<std::uint8_t> original = Bytes(map_);
  const QByteArray piped(reinterpret_cast<const char*>(original.data()),
                         static_cast<qsizetype>(original.size()));
  const QStringList edit = {"--from", "3", "--to", "3", "--z", "1"};

  const ToolRun to_file = RunTool(
      QStringList{"set", "-"} + edit + QStringList{"--output", Path("a.map")},
      {}, {}, Streams{piped, {}});
  ASSERT_EQ(to_file.exit_code, 0) << to_file.err;
  EXPECT_EQ(to_file.out, "spawn 3: z 7 -> 1\nwrote " +
                             Path("a.map").toStdString() +
                             ": 1 coordinate changed\n");

  for (const QString& input : {map_, QString("-")}) {
    SCOPED_TRACE(input.toStdString());
    const ToolRun to_pipe =
        RunTool(QStringList{"set", input} + edit + QStringList{"--output", "-"},
                {}, {}, Streams{piped, {}});
    ASSERT_EQ(to_pipe.exit_code, 0) << to_pipe.err;
    EXPECT_EQ(to_pipe.err, "spawn 3: z 7 -> 1\n");
    EXPECT_EQ(std::vector<std::uint8_t>(to_pipe.out.begin(), to_pipe.out.end()),
              Bytes(Path("a.map")));
  }
  EXPECT_EQ(Bytes(map_), original);
}

// A temporary copy is named after the map with a few characters more, so
// beside a name near the system's limit of 255 bytes it cannot be made.
TEST_F(SetTest, MapsWithNamesNearTheLimitAreStillSaved) {
  const QString name = QString(250, u'a') + ".map";
  const QString map = WriteMap(name, kFourSpawns);
  const ToolRun set = RunTool(
      {"set", name, "--from", "0", "--to", "0", "--x", "4"}, {}, dir_.path());
  ASSERT_EQ(set.exit_code, 0) << set.err;
  EXPECT_EQ(set.out, "spawn 0: x 1 -> 4\nwrote " + name.toStdString() +
                         ": 1 coordinate changed\n");
  const QString other = QString(251, u'b') + ".map";
  const ToolRun refused = RunTool(
      {"set", name, "--from", "0", "--to", "0", "--x", "5", "--output", other},
      {}, dir_.path());
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.err,
            "maptool: " + other.toStdString() +
                ": cannot write: the name is too long to leave room "
                "for the temporary file beside it (248 bytes "
                "at most)\n");
  EXPECT_FALSE(QFile::exists(Path(other)));
}

// Saved by root, as under sudo, the user's map must stay the user's.
TEST_F(SetTest, ASaveKeepsTheMapsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
  ASSERT_EQ(::chown(map_.toLocal8Bit().constData(), 1000, 1000), 0);
  const ToolRun set =
      RunTool({"set", map_, "--from", "0", "--to", "0", "--x", "4"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  struct stat info {};
  ASSERT_EQ(::stat(map_.toLocal8Bit().constData(), &info), 0);
  EXPECT_EQ(info.st_uid, 1000u);
  EXPECT_EQ(info.st_gid, 1000u);
}

// maptool is not bound to the window's 16-bit range boxes.
TEST_F(SetTest, ReachesSpawnsPastSixteenBits) {
  std::vector<Spawn> spawns(40'002, Spawn{1, 2, 3});
  const QString map = WriteMap("many.map", spawns);
  const ToolRun set =
      RunTool({"set", map, "--from", "40001", "--to", "40000", "--x", "9"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  EXPECT_EQ(set.out, "spawn 40000: x 1 -> 9\nspawn 40001: x 1 -> 9\nwrote " +
                         map.toStdString() + ": 2 coordinates changed\n");
  const ToolRun past =
      RunTool({"set", map, "--from", "40001", "--to", "40002", "--x", "9"});
  EXPECT_EQ(past.exit_code, 1);
  EXPECT_EQ(past.err, "maptool: " + map.toStdString() +
                          ": there is no spawn 40002 (--to): the map has "
                          "40002 spawns, 0 to 40001\n");
}

}  // namespace
}  // namespace maptool::testing
