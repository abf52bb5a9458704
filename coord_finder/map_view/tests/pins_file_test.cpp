/*
 * Tests the pins CSV. PinsFileText writes pins under the header px,py,x,y,spawn, and ReadPinsText
 * reads rows back as PinRows with their line numbers. Reading takes columns in any order, a byte
 * order mark, CRLF, semicolons with decimal commas, and quoted cells, and throws PinsFileError,
 * whose Where() names the line and column. PinsFilePath names the file after its view.
 */
#include "coord_finder/map_view/pins_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coord_finder {
namespace {

TEST(PinsFileTest, WritesEveryBitAndReadsItBack) {
  // Values that need every digit to come back equal: 1/3 is written with 16 digits,
  // 1199.9999999999998 keeps its last digit, and 2e21 goes out as 2e+21. An empty spawn is written
  // as an empty cell.
  const std::vector<Pin> pins = {
      {{100.25, 0.1}, -1234.5, 1.0 / 3, {}},
      {{0, 1199.9999999999998}, 2e21, -0.000125, 7},
  };
  const QByteArray text = PinsFileText(pins);
  EXPECT_EQ(text,
            "px,py,x,y,spawn\n"
            "100.25,0.1,-1234.5,0.3333333333333333,\n"
            "0,1199.9999999999998,2e+21,-0.000125,7\n");
  const std::vector<PinRow> read = ReadPinsText(text);
  ASSERT_EQ(read.size(), pins.size());
  for (std::size_t i = 0; i < pins.size(); ++i) {
    EXPECT_EQ(read[i].pin, pins[i]);
    EXPECT_EQ(read[i].line, static_cast<int>(i) + 2);
  }
}

TEST(PinsFileTest, ReadsWhatASpreadsheetSavesOfIt) {
  const std::vector<PinRow> read = ReadPinsText(
      "\xEF\xBB\xBF"
      "spawn;x;y;px;py\r\n"
      "3;1,5;-2;10;20\r\n"
      ";;;;\r\n"
      ";0;0;\"30,5\";40\r\n");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].pin, (Pin{{10, 20}, 1.5, -2, 3}));
  EXPECT_EQ(read[1].pin, (Pin{{30.5, 40}, 0, 0, {}}));
  EXPECT_EQ(read[1].line, 4);
}

// Columns count from 1; a column is named by its header wherever the header has one.
TEST(PinsFileTest, RefusesABrokenFileWithItsLineAndColumn) {
  const struct {
    const char* text;
    std::string where;
  } cases[] = {
      {"px,py,x\n",
       "line 1: the header has no column y (it is "
       "px,py,x,y,spawn)"},
      {"px,py,x,y,z\n",
       "line 1, column 5 (z): a column a pins file has no "
       "use for (the header is px,py,x,y,spawn)"},
      {"px,py,x,y,px\n", "line 1, column 5 (px): a column named twice"},
      {"px,py,x,y,spawn\n1,2,3,4,\n1,2x,3,4,\n",
       "line 3, column 2 (py): \"2x\" is not a number (use \".\" as the "
       "decimal point and no digit grouping, as in 1234.5)"},
      {"px,py,x,y\n1,2,,4\n", "line 2, column 3 (x): missing"},
      {"px,py,x,y\n1,2,3\n", "line 2, column 4 (y): missing"},
      {"px,py,x,y\n1,2,inf,4\n", "line 2, column 3 (x): not a finite number"},
      {"px,py,x,y\n1,3e9,3,4\n",
       "line 2, column 2 (py): lies beyond any picture: a place is in pixels "
       "from its top-left corner, 2147483647 at most either way"},
      {"px,py,x,y,spawn\n1,2,3,4,-1\n",
       "line 2, column 5 (spawn): \"-1\" is not a spawn number (0, 1, 2 ...)"},
      {"px,py,x,y\n1,2,3,4,5\n",
       "line 2, column 5: a cell the header has no column for"},
      {"px,py,x,y\n1,\"2,3,4\n",
       "line 2, column 2 (py): a quoted cell is "
       "never closed"},
      {"\n\n", "no header row (it is px,py,x,y,spawn)"},
  };
  // A read that throws nothing is a failure; an exception of another type leaves the test and
  // fails it too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ReadPinsText(c.text);
      ADD_FAILURE() << "read";
    } catch (const PinsFileError& e) {
      EXPECT_EQ(e.Where(), c.where);
    }
  }
}

// Only the last suffix gives way to .pins.csv; a name with none gets it added, and a dot in a
// folder is left alone.
TEST(PinsFileTest, LiesBesideItsViewUnderTheViewsName) {
  EXPECT_EQ(PinsFilePath("/maps/isle.mvf"), "/maps/isle.pins.csv");
  EXPECT_EQ(PinsFilePath("isle.v2.mvf"), "isle.v2.pins.csv");
  EXPECT_EQ(PinsFilePath("dir.d/isle"), "dir.d/isle.pins.csv");
}

}  // namespace
}  // namespace coord_finder
