#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

// The list of the four spawns after spawn 0's x became 5 and spawn 3's z 9.
constexpr char kEditedList[] =
    "index,x,y,z\n"
    "0,5,2,3\n"
    "1,-10.5,20.25,0.100000001490116\n"
    "2,1.10000002384186,12.3456001281738,-0.75\n"
    "3,100,-2.5,9\n";

// Sheets as spreadsheets save them, and sheets and maps from standard input.
class SheetInputTest : public ToolTest {
 protected:
  void SetUp() override { map_ = WriteMap("four.map", kFourSpawns); }

  // Writes sheet.csv and returns its name in the folder the tests run in.
  QString WriteSheet(const QByteArray& bytes) {
    Write("sheet.csv", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return QStringLiteral("sheet.csv");
  }

  std::string List(const QString& map) {
    return RunTool({"list", map, "--format", "csv"}, {}, dir_.path()).out;
  }

  QByteArray MapBytes() const {
    const std::vector<std::uint8_t> bytes = Bytes(map_);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
  }

  QString map_;
};

// A spreadsheet writes a row it cleared as its separators alone.
TEST_F(SheetInputTest, ARowOfSeparatorsAloneIsSkippedLikeABlankLine) {
  const struct {
    const char* what;
    QByteArray sheet;
  } cases[] = {
      {"commas", "index,x,y,z\r\n,,,\r\n0,5,,\r\n,,,\r\n3,,,9\r\n,,,\r\n"},
      {"semicolons", "index;x;y;z\n;;;\n0;5;;\n3;;;9\n;;;"},
      {"before the header", ";;;\nindex;x;y;z\n0;5;;\n3;;;9\n"},
      {"fewer than the header has", "index,x,y,z\n,\n0,5,,\n3,,,9\n,,\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    map_ = WriteMap("four.map", kFourSpawns);
    const ToolRun run =
        RunTool({"apply", "four.map", WriteSheet(c.sheet)}, {}, dir_.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out,
              "spawn 0: x 1 -> 5\nspawn 3: z 7 -> 9\n"
              "wrote four.map: 2 coordinates changed\n");
    EXPECT_EQ(List(map_), kEditedList);
  }
  // The line numbers of later rows still count the skipped ones.
  const ToolRun bad =
      RunTool({"apply", "four.map", WriteSheet("index,x\n,\n0,five\n")}, {},
              dir_.path());
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_TRUE(bad.err.starts_with("maptool: sheet.csv:3: column x: \"five\""))
      << bad.err;
}

// UTF-16 is what some spreadsheets save as "Unicode text"; read as UTF-8 it
// would give one baffling error per cell.
TEST_F(SheetInputTest, AUtf16SheetIsNamedAsSuch) {
  const std::string text = "index,x\r\n0,5\r\n";
  QByteArray little;
  QByteArray big;
  for (const char c : text) {
    little.append(c).append('\0');
    big.append('\0').append(c);
  }
  const std::string advice = "; save the sheet as UTF-8 CSV; nothing written\n";
  const struct {
    const char* what;
    QByteArray sheet;
    std::string err;
  } cases[] = {
      {"little-endian, with its mark", "\xFF\xFE" + little,
       "maptool: sheet.csv: UTF-16 text" + advice},
      {"big-endian, with its mark", "\xFE\xFF" + big,
       "maptool: sheet.csv: UTF-16 text" + advice},
      {"without a mark", little,
       "maptool: sheet.csv: NUL bytes, as in UTF-16 text" + advice},
  };
  const std::vector<std::uint8_t> original = Bytes(map_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun run =
        RunTool({"apply", "four.map", WriteSheet(c.sheet)}, {}, dir_.path());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Bytes(map_), original);
  }
}

// A broken quote is a cell error like any other: its column is named, by
// the header's name where the header has one.
TEST_F(SheetInputTest, ABrokenQuoteNamesItsColumn) {
  const struct {
    const char* what;
    QByteArray sheet;
    std::string err;  // the first line
  } cases[] = {
      {"never closed", "index,x,y\n0,1,\"2\n",
       "sheet.csv:2: column y: a quoted cell is never closed"},
      {"text after the quote", "index,x,y\n0,1,2\n1,\"2\"5,3\n",
       "sheet.csv:3: column x: text after the closing quote of a cell"},
      {"a quote across lines", "index;x\n\"0\";\"1\n\n\n2\"x\n",
       "sheet.csv:5: column x: text after the closing quote of a cell"},
      {"in the header", "index,\"x\"y\n0,1\n",
       "sheet.csv:1: column 2: text after the closing quote of a cell"},
      {"beyond the header", "index,x\n0,1,\"2\n",
       "sheet.csv:2: column 3: a quoted cell is never closed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun run =
        RunTool({"apply", "four.map", WriteSheet(c.sheet)}, {}, dir_.path());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "maptool: " + c.err + "; nothing written\n");
  }
}

TEST_F(SheetInputTest, TheSheetOrTheMapComesFromStandardInput) {
  const QByteArray sheet = "index,x,z\n0,5,\n3,,9\n";
  const std::string changes = "spawn 0: x 1 -> 5\nspawn 3: z 7 -> 9\n";

  // The sheet from standard input, written into the map.
  const ToolRun into_map =
      RunTool({"apply", "four.map", "-"}, {}, dir_.path(), {sheet, {}});
  ASSERT_EQ(into_map.exit_code, 0) << into_map.err;
  EXPECT_EQ(into_map.out, changes + "wrote four.map: 2 coordinates changed\n");
  EXPECT_EQ(List(map_), kEditedList);

  // The map from standard input, the edited map to standard output.
  map_ = WriteMap("four.map", kFourSpawns);
  const ToolRun through =
      RunTool({"apply", "-", WriteSheet(sheet), "--output", "-"}, {},
              dir_.path(), {MapBytes(), {}});
  ASSERT_EQ(through.exit_code, 0) << through.err;
  EXPECT_EQ(through.err, changes);
  Write("out.map",
        std::vector<std::uint8_t>(through.out.begin(), through.out.end()));
  EXPECT_EQ(List(Path("out.map")), kEditedList);

  // A bad sheet from standard input is named as such.
  const ToolRun bad = RunTool({"apply", "four.map", "-"}, {}, dir_.path(),
                              {QByteArray("index,x\n0,five\n"), {}});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_TRUE(
      bad.err.starts_with("maptool: standard input:2: column x: \"five\""))
      << bad.err;
}

}  // namespace
}  // namespace maptool::testing
