/*
 * Tests of maptool's apply command, which reads a CSV sheet of spawn coordinates and writes the
 * changed ones back into a map. ApplyTest builds maps on the ToolTest fixture, backdating some so
 * that any write shows in the modification time, and runs the tool through RunTool, which returns
 * its exit code, standard output and standard error. After each run a test checks that output, the
 * map's bytes and its time stamp. The cases cover a list-then-apply round trip that must change
 * nothing, exact byte edits, reading that ignores the locale, refusals that name each bad row and
 * leave the map untouched, and where output goes under --dry-run and --output.
 */
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

using tarnwell::testing::Spawn;

// Values whose text is awkward: digits past single precision, signed zero,
// NaN and the infinities, a value the editor stored truncated.
const std::vector<Spawn> kAwkwardSpawns = {
    {17.09f, 1.1f, -0.0f},
    {std::numeric_limits<float>::quiet_NaN(),
     std::numeric_limits<float>::infinity(),
     -std::numeric_limits<float>::infinity()},
    {std::bit_cast<float>(0x3F8CCCCCu), 0, 3.0f},
    {1e-10f, 123456.789f, -7.07f},
};

// A time stamp long past, so that any write shows.
const QDateTime kOldStamp = QDateTime::fromSecsSinceEpoch(1'000'000'000);

// Adds to ToolTest's WriteMap, Write, Bytes and RunTool the few steps the apply cases repeat: a
// backdated map, a sheet from plain text, a CSV listing and a time stamp.
class ApplyTest : public ToolTest {
 protected:
  // A map whose time stamp is kOldStamp.
  QString OldMap(const QString& name, const std::vector<Spawn>& spawns) {
    const QString map = WriteMap(name, spawns);
    // QFileDevice::setFileTime acts on an open file, so the map is opened for writing only to
    // backdate it. Nothing is written through it, and the tests then require the stamp to stay
    // kOldStamp.
    QFile file(map);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_TRUE(file.setFileTime(kOldStamp, QFileDevice::FileModificationTime));
    return map;
  }

  QString WriteText(const QString& name, const std::string& text) {
    // Copies the text byte for byte, so a case's byte-order mark, CR and non-ASCII bytes reach the
    // sheet exactly as the case spells them.
    return Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
  }

  std::string List(const QString& map) {
    // The CSV listing is both what a user edits and a way to read the stored values back without
    // decoding the map here.
    return RunTool({"list", map, "--format", "csv"}).out;
  }

  static QDateTime Stamp(const QString& path) {
    return QFileInfo(path).lastModified();
  }
};

// What a spreadsheet in a decimal-comma locale saves: a byte-order mark,
// ";" between quoted cells, decimal commas, CRLF and a blank last line.
std::string AsSpreadsheet(const std::string& csv) {
  // Starts with the UTF-8 byte-order mark. Worked example: "index,x\n0,1.5\n" becomes the mark,
  // then "index";"x" and CRLF, then "0";"1,5" and CRLF, then one more CRLF.
  std::string sheet = "\xEF\xBB\xBF";
  std::string cell;
  // Characters gather in cell until a comma or a line end. Then they are written inside quotes and
  // cell starts empty for the next one.
  const auto end_cell = [&] {
    sheet += '"' + cell + '"';
    cell.clear();
  };
  for (const char c : csv) {
    if (c == ',') {
      end_cell();
      sheet += ';';
    } else if (c == '\n') {
      end_cell();
      sheet += "\r\n";
    } else {
      // Each '.' becomes the decimal comma. A ',' never gets here, because it ends the cell
      // instead.
      cell += c == '.' ? ',' : c;
    }
  }
  // The extra CRLF after the last row is the blank last line the spreadsheet form ends with.
  return sheet + "\r\n";
}

// list, then apply what it printed: nothing changes, not even the time
// stamp, however the sheet was saved.
TEST_F(ApplyTest, AnUneditedSheetChangesNothing) {
  // The map is backdated once and applied to for every case. None of the cases may change it, so
  // one copy of the original bytes and one stamp serve them all.
  const QString map = OldMap("awkward.map", kAwkwardSpawns);
  const std::vector<std::uint8_t> original = Bytes(map);
  const std::string plain = List(map);
  // The --raw listing is a second text form of the same map. It too must read back as no change.
  const std::string raw =
      RunTool({"list", map, "--format", "csv", "--raw"}).out;
  // Guards the round trip: the NaN and infinities spawn must be listed as nan, inf and -inf, so
  // those spellings are what the sheets carry back to apply.
  ASSERT_NE(plain.find("\n1,nan,inf,-inf\n"), std::string::npos) << plain;
  // In the rounded sheet, rows 0, 3 and 2 come out of order and spawn 1 is left out. Its 1.1 for
  // spawn 2's truncated x and its 123456.789, which is past single precision, must both still
  // count as unchanged. In the zero case, 0 stands for spawn 0's stored -0, and -0 stands for
  // spawn 2's stored y of 0.
  const struct {
    const char* what;
    std::string sheet;
  } cases[] = {
      {"list --format csv", plain},
      {"list --format csv --raw", raw},
      {"saved by a spreadsheet", AsSpreadsheet(plain)},
      // A spreadsheet shows fewer digits and may save them so.
      {"rounded by a spreadsheet",
       "index,x,y,z\r\n0,17.09,1.1,-0\r\n3,1E-10,123456.789,-7.07\r\n"
       "2,1.1,0,3\r\n"},
      {"only some columns", "z,index\n3,2\n-0,0\n"},
      // A spreadsheet has no -0: it saves a stored -0 as 0.
      {"zero for minus zero", "index,z,y\n0,0,1.1\n2,3,-0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case overwrites the same sheet.csv; only the map's path stays fixed.
    const QString sheet = WriteText("sheet.csv", c.sheet);
    const ToolRun run = RunTool({"apply", map, sheet});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "no coordinate changed; " + map.toStdString() +
                           " left as it was\n");
    EXPECT_EQ(run.err, "");
    // Equal bytes alone would also pass if apply rewrote the same content. The unchanged stamp
    // shows the file was not written at all.
    EXPECT_EQ(Bytes(map), original);
    EXPECT_EQ(Stamp(map), kOldStamp);
  }
}

TEST_F(ApplyTest, AnEditedSheetChangesExactlyTheCellsEdited) {
  // expected starts as the unedited file; only the two floats that change are patched in below.
  const QString map = WriteMap("four.map", kFourSpawns);
  std::vector<std::uint8_t> expected = Bytes(map);
  // Rows in any order; other columns, the stored digits among them, are
  // ignored; an empty cell keeps its coordinate.
  const QString sheet = WriteText("edited.csv",
                                  "index,x,y,z,x_hex,note\n"
                                  "3,100,,7,00000000,unchanged\n"
                                  "0,1,2,-1.25,0000803F,\"z, lowered\"\n"
                                  "2,5,12.3456001281738,-0.75,CDCC8C3F,\n");
  const ToolRun run = RunTool({"apply", map, sheet});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Spawn 3's x of 100 and z of 7 equal what it holds, and its empty y keeps its value. Spawn 0
  // changes only z, from 3. Spawn 2's y of 12.3456001281738 matches the stored float, so only its
  // x changes. That gives exactly two changes.
  EXPECT_EQ(run.out,
            "spawn 0: z 3 -> -1.25\n"
            "spawn 2: x 1.10000002384186 -> 5\n"
            "wrote " +
                map.toStdString() + ": 2 coordinates changed\n");
  // -1.25 is BFA00000 and 5 is 40A00000, stored least significant first.
  tarnwell::testing::MapLayout layout;
  layout.spawns = kFourSpawns;
  // PlanMap works out the file layout again from the same kFourSpawns, giving the offsets where
  // WriteMap put each spawn.
  const tarnwell::testing::MapPlan plan = tarnwell::testing::PlanMap(layout);
  // A spawn's x, y and z sit as consecutive 4-byte floats from SpawnOffset. So z is 8 bytes in,
  // and x starts at the offset itself.
  const std::int64_t z0 = tarnwell::testing::SpawnOffset(plan, 0) + 8;
  const std::int64_t x2 = tarnwell::testing::SpawnOffset(plan, 2);
  const std::uint8_t minus_one_and_a_quarter[] = {0x00, 0x00, 0xA0, 0xBF};
  const std::uint8_t five[] = {0x00, 0x00, 0xA0, 0x40};
  std::copy(std::begin(minus_one_and_a_quarter),
            std::end(minus_one_and_a_quarter), expected.begin() + z0);
  std::copy(std::begin(five), std::end(five), expected.begin() + x2);
  // The whole file is compared, so any byte changed outside the two patched floats fails the test.
  EXPECT_EQ(Bytes(map), expected);
}

// The separator, and with it the decimal point, comes from the file's
// header alone, never from the user's locale.
TEST_F(ApplyTest, ReadsSpreadsheetFormsTheSameInEveryLocale) {
  const struct {
    const char* what;
    std::string sheet;
  } cases[] = {
      {"decimal commas",
       "\xEF\xBB\xBF\"index\";\"x\";\"y\";\"z\"\r\n"
       "\"1\";\"2,5\";\"\";\"-1,5E1\"\r\n"
       "\"3\";\"\";\"0,25\";\"\"\r\n\r\n\r\n"},
      {"decimal points", "index,x,y,z\r\n1,2.5,,-1.5E1\r\n3,,.25,\r\n\r\n"},
      {"quoted decimal points",
       "\"index\",\"x\",y,z\n1,\"2.5\",\"\",-15\n"
       "\"3\",,0.25,\n"},
  };
  // The C locale uses the decimal point and de_DE.UTF-8 the decimal comma. Each sheet must read
  // the same under both, with the number form taken from the header's separator.
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(locale) + ": " + c.what);
      // Each apply changes the map, so every run starts from a fresh one.
      const QString map = WriteMap("four.map", kFourSpawns);
      const ToolRun run =
          RunTool({"apply", map, WriteText("sheet.csv", c.sheet)},
                  {{"LC_ALL", locale}, {"LANG", locale}});
      ASSERT_EQ(run.exit_code, 0) << run.err;
      // Spawn 1 takes x 2.5 and z -15, from -1,5E1, -1.5E1 or -15, and its empty y keeps 20.25.
      // Spawn 3 takes y 0.25, whether written 0,25, .25 or 0.25. Spawns 0 and 2 are not in the
      // sheets and keep their values. Trailing blank lines are passed over.
      EXPECT_EQ(List(map),
                "index,x,y,z\n"
                "0,1,2,3\n"
                "1,2.5,20.25,-15\n"
                "2,1.10000002384186,12.3456001281738,-0.75\n"
                "3,100,0.25,7\n");
    }
  }
}

// Any bad row: its line and column named, nothing written.
TEST_F(ApplyTest, EachBadRowIsNamedAndNothingIsWritten) {
  // In the codec case, 1e10 has a whole part above 2147483647, the limit the message names. In the
  // digit grouping case, the comma is inside quotes, so it reaches the number instead of splitting
  // the cell.
  const struct {
    const char* what;
    std::string sheet;
    std::string error;  // the first line of standard error, after "maptool: "
  } cases[] = {
      {"unreadable number", "index,x,y,z\n0,1,2,3\n1,2;5,,\n",
       "sheet.csv:3: column x: \"2;5\" is not a number (use \".\" as the "
       "decimal point and no digit grouping, as in 1234.5)"},
      {"digit grouping", "index,x\n1,\"1,234.5\"\n",
       "sheet.csv:2: column x: \"1,234.5\" is not a number (use \".\" as the "
       "decimal point and no digit grouping, as in 1234.5)"},
      {"a decimal point where commas are", "index;x\n1;1.5\n",
       "sheet.csv:2: column x: \"1.5\" is not a number (in a file whose header "
       "is separated by \";\", use \",\" as the decimal point and no digit "
       "grouping, as in 1234,5)"},
      {"grouping where commas are", "index;x\n1;\"1.234,5\"\n",
       "sheet.csv:2: column x: \"1.234,5\" is not a number (in a file whose "
       "header is separated by \";\", use \",\" as the decimal point and no "
       "digit grouping, as in 1234,5)"},
      {"a no-break space as a digit group", "index;x\n1;1\u00A0234,5\n",
       "sheet.csv:2: column x: \"1\u00A0234,5\" is not a number (it holds a "
       "no-break space (U+00A0) as a digit group)"},
      {"a Unicode minus", "index,x\n1,\u22122.5\n",
       "sheet.csv:2: column x: \"\u22122.5\" is not a number (it holds a "
       "Unicode minus sign (U+2212) where \"-\" belongs)"},
      {"unknown index", "index,x\n0,1\n4,1\n",
       "sheet.csv:3: column index: there is no spawn 4: the map has 4 spawns, "
       "0 to 3"},
      {"no index", "index,x\n0,1\n\"\",1\n",
       "sheet.csv:3: column index: empty; every row needs the index of the "
       "spawn it edits"},
      {"index not a whole number", "index,x\n1.0,1\n",
       "sheet.csv:2: column index: \"1.0\" is not a spawn index"},
      {"duplicate index", "index,x\n2,1\n0,1\n\n2,5\n",
       "sheet.csv:5: column index: spawn 2 is already edited on line 2"},
      {"too few cells", "index,x,y,z\n0,1,2\n",
       "sheet.csv:2: column z: missing (the row has 3 cells, the header 4)"},
      {"too many cells", "index,x\n0,1,2\n",
       "sheet.csv:2: column 3: a cell the header has no column for (the row "
       "has 3 cells, the header 2)"},
      {"beyond the codec", "index,y\n3,1e10\n",
       "sheet.csv:2: column y: cannot store \"1e10\": its whole part is "
       "beyond 2147483647, the largest the editor's codec takes"},
      {"not finite", "index,z\n0,inf\n",
       "sheet.csv:2: column z: cannot store \"inf\": the editor's codec takes "
       "finite numbers only"},
      {"header without index", "spawn,x\n0,1\n",
       "sheet.csv:1: column index: not in the header, which must name the "
       "spawn index (as in \"index,x,y,z\", what list --format csv writes)"},
      {"header without axes", "index,x_hex\n0,00000000\n",
       "sheet.csv:1: the header names none of the columns x, y and z, so "
       "nothing would change"},
      {"a column twice", "index,x,X\n0,1,2\n",
       "sheet.csv:1: column x: appears twice in the header"},
      {"a quote never closed", "index,x\n0,\"1\n",
       "sheet.csv:2: column x: a quoted cell is never closed; nothing "
       "written"},
      {"empty", "", "sheet.csv: is empty; nothing written"},
      {"blank lines only", "\n\r\n",
       "sheet.csv: no header row (as in \"index,x,y,z\", what list --format "
       "csv writes); nothing written"},
  };
  // Backdated once. None of the bad sheets may write, so the same original bytes and stamp are
  // checked after every case.
  const QString map = OldMap("four.map", kFourSpawns);
  const std::vector<std::uint8_t> original = Bytes(map);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText("sheet.csv", c.sheet);
    // The tool runs in the test folder with relative names, so every message starts with
    // "sheet.csv" rather than a full path.
    const ToolRun applied =
        RunTool({"apply", "four.map", "sheet.csv"}, {}, dir_.path());
    EXPECT_EQ(applied.exit_code, 1);
    // Only the first line of standard error is compared. The "nothing written" check below may
    // match that line or a later summary line.
    EXPECT_EQ(applied.err.substr(0, applied.err.find('\n')),
              "maptool: " + c.error);
    EXPECT_NE(applied.err.find("nothing written"), std::string::npos)
        << applied.err;
    EXPECT_EQ(applied.out, "");
    EXPECT_EQ(Bytes(map), original);
    EXPECT_EQ(Stamp(map), kOldStamp);
  }
}

TEST_F(ApplyTest, ListsEveryBadRowBeforeRefusing) {
  const QString map = WriteMap("four.map", kFourSpawns);
  const ToolRun run = RunTool(
      {"apply", map,
       WriteText("sheet.csv", "index,x,y\n0,one,2\n1,1,2\n9,1,2\n1,,two\n")});
  EXPECT_EQ(run.exit_code, 1);
  // The sheet is named by its full path here, so each message carries that path.
  const std::string file = Path("sheet.csv").toStdString();
  // Rows 2, 4 and 5 are bad and row 3 is fine. Row 5 has both a repeated index and y "two", yet
  // only its index is reported. That makes 3 errors, each listed before the final line that
  // refuses.
  EXPECT_EQ(
      run.err,
      "maptool: " + file +
          ":2: column x: \"one\" is not a number (use "
          "\".\" as the decimal point and no digit grouping, as in 1234.5)\n"
          "maptool: " +
          file +
          ":4: column index: there is no spawn 9: the "
          "map has 4 spawns, 0 to 3\n"
          "maptool: " +
          file +
          ":5: column index: spawn 1 is already edited "
          "on line 3\n"
          "maptool: " +
          file + ": nothing written, the sheet has 3 errors\n");
}

TEST_F(ApplyTest, WritesWhereToldOrOnlyShowsWhatWouldChange) {
  // The map is backdated, and every run below must leave its bytes and stamp alone.
  const QString map = OldMap("four.map", kFourSpawns);
  const std::vector<std::uint8_t> original = Bytes(map);
  const QString sheet = WriteText("sheet.csv", "index,y\n1,-4\n");
  const std::string changes = "spawn 1: y 20.25 -> -4\n";

  const ToolRun dry = RunTool({"apply", map, sheet, "--dry-run"});
  ASSERT_EQ(dry.exit_code, 0) << dry.err;
  EXPECT_EQ(dry.out, changes +
                         "dry run: 1 coordinate would change; nothing "
                         "written\n");
  const ToolRun dry_out =
      RunTool({"apply", map, sheet, "--dry-run", "--output", Path("new.map")});
  // Adding --output to a dry run changes neither the report nor the outcome: no file is created.
  EXPECT_EQ(dry_out.out, dry.out);
  EXPECT_FALSE(QFile::exists(Path("new.map")));

  // With --output - the map's bytes go to standard output, so the change list moves to standard
  // error. The bytes must be exactly the size of the original.
  const ToolRun out = RunTool({"apply", map, sheet, "--output", "-"});
  ASSERT_EQ(out.exit_code, 0) << out.err;
  EXPECT_EQ(out.err, changes);
  ASSERT_EQ(out.out.size(), original.size());

  const ToolRun to_file =
      RunTool({"apply", map, sheet, "--output", Path("new.map")});
  ASSERT_EQ(to_file.exit_code, 0) << to_file.err;
  EXPECT_EQ(to_file.out, changes + "wrote " + Path("new.map").toStdString() +
                             ": 1 coordinate changed\n");
  // The file written with --output holds the same bytes that --output - printed.
  EXPECT_EQ(Bytes(Path("new.map")),
            std::vector<std::uint8_t>(out.out.begin(), out.out.end()));
  // Only spawn 1's y differs from kFourSpawns, at -4 instead of 20.25.
  EXPECT_EQ(List(Path("new.map")),
            "index,x,y,z\n0,1,2,3\n1,-10.5,-4,0.100000001490116\n"
            "2,1.10000002384186,12.3456001281738,-0.75\n3,100,-2.5,7\n");
  // The map itself is untouched by all of these.
  EXPECT_EQ(Bytes(map), original);
  EXPECT_EQ(Stamp(map), kOldStamp);
}

}  // namespace
}  // namespace maptool::testing
