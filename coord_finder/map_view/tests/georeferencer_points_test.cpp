/*
 * Tests reading a georeferencer points file into pins, writing pins out as one, and the errors a
 * bad file gives. A row's mapX and mapY become the pin's world X and Y, sourceX its pixel X, and
 * sourceY with its sign flipped its pixel Y. Rows with enable 0 are skipped, and the pins file's
 * own header is accepted too.
 */
#include "coord_finder/map_view/georeferencer_points.h"

#include <gtest/gtest.h>

#include <QSize>
#include <string>
#include <vector>

namespace coord_finder {
namespace {

std::vector<Pin> PinsOf(QByteArrayView text) {
  std::vector<Pin> pins;
  // Keeps only the pins, dropping each row's line number.
  for (const PinRow& row : ReadPointsText(text)) pins.push_back(row.pin);
  return pins;
}

TEST(GeoreferencerPointsTest, ReadsEnabledRowsWithTheRowNegated) {
  const std::vector<Pin> expected = {
      {{10.5, 20}, -1000, 250.25, std::nullopt},
      {{0, 0}, -2000, -1500, std::nullopt},
  };
  // QGIS's own file, and one with a byte-order mark, CRLF and no CRS line.
  EXPECT_EQ(PinsOf("#CRS: GEOGCRS[\"WGS 84\",DATUM[\"World\"]]\n"
                   "mapX,mapY,sourceX,sourceY,enable,dX,dY,residual\n"
                   "-1000,250.25,10.5,-20,1,0.1,0.2,0.3\n"
                   "5,5,5,-5,0,0,0,0\n"
                   "-2000,-1500,0,0,1,,,\n"),
            expected);
  // Without an enable column every row is read, and a sourceY of -0 negates to 0, which compares
  // equal to the expected 0.
  EXPECT_EQ(PinsOf("\xEF\xBB\xBFmapX,mapY,sourceX,sourceY\r\n"
                   "-1000,250.25,10.5,-20\r\n-2000,-1500,0,-0\r\n"),
            expected);
  // Our own pins file still reads as it always has.
  EXPECT_EQ(PinsOf("px,py,x,y,spawn\n10.5,20,-1000,250.25,\n"),
            std::vector<Pin>{expected.front()});
}

TEST(GeoreferencerPointsTest, WrittenPointsReadBackToTheLastBit) {
  const std::vector<Pin> pins = {
      {{0.1, 1199.9}, 1.0 / 3, -2e-9, std::nullopt},
      {{1599, 0}, 1e15, -0.7, 3},
      {{800, 600}, 0, 0, std::nullopt},
  };
  const PinsFit fit = FitPins(pins, QSize(1600, 1200));
  // The residual columns come from the fit, so the fit must be usable before the text is checked.
  ASSERT_TRUE(fit.usable());
  const QByteArray text = GeoreferencerText(pins, fit);
  // Each number has seventeen significant digits, enough for a double to read back to the same
  // bits; note that sourceY is written negated.
  EXPECT_TRUE(text.startsWith(
      "mapX,mapY,sourceX,sourceY,enable,dX,dY,residual\n"
      "0.33333333333333331,-2.0000000000000001e-09,0.10000000000000001,"
      "-1199.9000000000001,1,"))
      << text.toStdString();
  std::vector<Pin> read = PinsOf(text);
  // The spawn a pin came from is ours alone.
  for (Pin& pin : read) pin.spawn.reset();
  // The spawn is not written to this file, so the expected pins drop it too.
  std::vector<Pin> typed = pins;
  typed[1].spawn.reset();
  EXPECT_EQ(read, typed);
  // Without a usable fit there are no residuals to give.
  EXPECT_TRUE(GeoreferencerText({pins.front()},
                                FitPins({pins.front()}, QSize(1600, 1200)))
                  .endsWith(",1,,,\n"));
}

TEST(GeoreferencerPointsTest, NamesTheLineAndColumnOfWhatIsWrong) {
  const std::string header = "mapX,mapY,sourceX,sourceY,enable,dX,dY,residual";
  const struct {
    std::string text;
    std::string why;
  } cases[] = {
      {"#CRS: x\n", "no header row (it is " + header + ")"},
      {"mapX,mapY,sourceX,sourceZ\n",
       "line 1, column 4 (sourceZ): a column a points file has no use for "
       "(the header is " +
           header + ")"},
      {"mapX,mapY,sourceX\n",
       "line 1: the header has no column sourceY (it is " + header + ")"},
      {"mapX,mapY,sourceX,sourceY,mapx\n",
       "line 1, column 5 (mapx): a column named twice"},
      {"#CRS: x\nmapX,mapY,sourceX,sourceY\n1,2,3,-4\n1,2,,-4\n",
       "line 4, column 3 (sourceX): missing"},
      {"mapX,mapY,sourceX,sourceY,enable\n1,2,3,-4,yes\n",
       "line 2, column 5 (enable): \"yes\" is not 1 or 0"},
      {"mapX,mapY,sourceX,sourceY\n1,2,3,-4,9\n",
       "line 2, column 5: a cell the header has no column for"},
      {"mapX,mapY,sourceX,sourceY\n1,2.5.1,3,-4\n",
       "line 2, column 2 (mapY): \"2.5.1\" is not a number (use \".\" as the "
       "decimal point and no digit grouping, as in 1234.5)"},
  };
  for (const auto& c : cases) {
    try {
      ReadPointsText(QByteArrayView(c.text));
      ADD_FAILURE() << c.text;
    } catch (const PinsFileError& e) {
      // Where gives "line L, column C (name): why", drops the column part when the column is 0,
      // and gives only the reason for a file with no header.
      EXPECT_EQ(e.Where(), c.why) << c.text;
    }
  }
}

}  // namespace
}  // namespace coord_finder
