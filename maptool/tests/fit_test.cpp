/*
 * Tests the fit command, which turns control points (picture pixels paired with world X and Y)
 * into a map view's four numbers and writes the view file. SetUp saves a plain 400 by 300 picture.
 * At makes points that lie exactly under chosen numbers, and PointArguments passes them as --point
 * arguments. Each test then reads the written view back with the coordinate finder's own readers
 * and the printed table with TableRows. The tests cover exact and least-squares fits, residuals
 * and rms, outlier warnings and --max-error, refusals that write nothing, pins and georeferencer
 * files, and the path by which the view names its picture.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QSize>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "coord_finder/map_view/numbers.h"
#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/pins.h"
#include "coord_finder/map_view/pins_file.h"
#include "coord_finder/map_view/xml.h"
#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

// The picture's size. At, the least-squares checks and the readouts all scale pixel positions by
// it.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

// The map view's four numbers.
struct Numbers {
  // The same order as the view file's values 2 to 5, which WrittenNumbers reads back.
  double world_width;
  double world_height;
  double offset_x;
  double offset_y;
};

// A control point: picture position and world coordinates.
struct Point {
  // px and py are pixels from the picture's top-left corner; x and y are world coordinates.
  double px, py, x, y;
};

// The world coordinates of a picture position under `n`, in plain double
// arithmetic.
Point At(const Numbers& n, double px, double py) {
  // For example, numbers {800, 600, 400, 300.5} at px 100 give 800 * 100 / 400 - 400 = -200, and
  // at py 75 give 600 * 75 / 300 - 300.5 = -150.5.
  return {px, py, n.world_width * px / kWidth - n.offset_x,
          n.world_height * py / kHeight - n.offset_y};
}

// Seventeen significant digits bring a double back unchanged, so the tool reads exactly the values
// At made. QString::number always writes "." as the decimal point.
QString Text(double value) { return QString::number(value, 'g', 17); }

QStringList PointArguments(const std::vector<Point>& points) {
  QStringList arguments;
  for (const Point& p : points) {
    // Each point becomes the pair "--point" and "PX,PY=X,Y".
    arguments << "--point"
              << Text(p.px) + "," + Text(p.py) + "=" + Text(p.x) + "," +
                     Text(p.y);
  }
  return arguments;
}

// One row of the printed table, by column: point, px, py, x, y, fitted x,
// fitted y, dx, dy, pixels.
using TableRow = std::vector<std::string>;

// Reads the table that fit prints. The header line is skipped and reading stops at the "rms:" line
// or at the end of the output.
std::vector<TableRow> TableRows(const std::string& out) {
  std::vector<TableRow> rows;
  std::istringstream lines(out);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line) && !line.starts_with("rms:")) {
    std::istringstream words(line);
    // The row starts with one slot for its label, which is made of two words.
    TableRow row(1);
    std::string label_number;
    // For example, "spawn 3 300 225 ..." gives row[0] "spawn 3", and px becomes row[1].
    words >> row[0] >> label_number;
    row[0] += " " + label_number;
    for (std::string word; words >> word;) row.push_back(word);
    rows.push_back(row);
  }
  return rows;
}

class FitTest : public ToolTest {
 protected:
  void SetUp() override {
    // Only the picture's size, kWidth by kHeight, enters the tests' arithmetic; its colour does
    // not.
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(Path("isle.png")));
  }

  // The four numbers of the written view, as the coordinate finder reads
  // them.
  std::optional<Numbers> WrittenNumbers(const QString& view) const {
    // Of the six values, the first two are the name and the picture path. The four numbers are
    // read in the C locale, and any value that does not read gives nullopt.
    const auto values = coord_finder::ReadSixValues(view);
    if (!values) return std::nullopt;
    double n[4];
    for (int i = 0; i < 4; ++i) {
      const auto number =
          coord_finder::ReadMapViewNumber((*values)[i + 2], QLocale::c());
      if (!number) return std::nullopt;
      n[i] = *number;
    }
    return Numbers{n[0], n[1], n[2], n[3]};
  }

  QString picture_ = Path("isle.png");
  QString view_ = Path("isle.mvf");
};

// Points made from known numbers give those numbers back: exactly from two
// points an axis, within rounding from more.
TEST_F(FitTest, PointsFromKnownNumbersGiveThemBack) {
  // For the exact cases, the positions sit evenly about the picture's centre (200, 150), as in 100
  // and 300 or 75 and 225. Two points on an axis fix its line with no rounding beyond that of the
  // numbers themselves.
  const struct {
    const char* what;
    Numbers numbers;
    std::vector<std::pair<double, double>> positions;
    bool exact;
  } cases[] = {
      {"two points", {800, 600, 400, 300.5}, {{100, 75}, {300, 225}}, true},
      {"flipped Y", {800, -600, 400, -300}, {{100, 75}, {300, 225}}, true},
      {"flipped both",
       {-4000, -3000, -1234.5, 750},
       {{50, 37.5}, {350, 262.5}},
       true},
      {"four points",
       {4096.75, 3072.3, 2017.11, 1499.9},
       {{12.5, 30.25}, {200, 150}, {333.3, 17.7}, {399.5, 299.5}},
       false},
      {"three points, flipped X",
       {-1000.1, 750.7, -500.3, 10.9},
       {{5, 5}, {250.5, 100}, {100, 280.25}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Point> points;
    for (const auto& [px, py] : c.positions) {
      points.push_back(At(c.numbers, px, py));
    }
    // Each case starts without a view, so a view left over from a previous case cannot pass for
    // this one.
    QFile::remove(view_);
    const ToolRun run =
        RunTool(QStringList{"fit", picture_, "--output", view_} +
                PointArguments(points));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::optional<Numbers> written = WrittenNumbers(view_);
    ASSERT_TRUE(written.has_value());
    if (c.exact) {
      EXPECT_EQ(written->world_width, c.numbers.world_width);
      EXPECT_EQ(written->world_height, c.numbers.world_height);
      EXPECT_EQ(written->offset_x, c.numbers.offset_x);
      EXPECT_EQ(written->offset_y, c.numbers.offset_y);
    } else {
      // The tolerance scales with the width. For 4096.75 it comes to about 4.1e-6.
      const double tolerance = 1e-9 * std::abs(c.numbers.world_width);
      EXPECT_NEAR(written->world_width, c.numbers.world_width, tolerance);
      EXPECT_NEAR(written->world_height, c.numbers.world_height, tolerance);
      EXPECT_NEAR(written->offset_x, c.numbers.offset_x, tolerance);
      EXPECT_NEAR(written->offset_y, c.numbers.offset_y, tolerance);
    }
  }
}

// The view goes in a subfolder, so it names its picture "../isle.png", relative to the view's own
// folder.
TEST_F(FitTest, WritesTheViewAsPlotDoesWithTheShortestNumbers) {
  QDir(dir_.path()).mkpath("views");
  const QString view = Path("views/isle.mvf");
  const ToolRun run =
      RunTool({"fit", picture_, "--output", view, "--point", "100,75=-200,-150",
               "--point", "300,225=200,150.25"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto values = coord_finder::ReadSixValues(view);
  ASSERT_TRUE(values.has_value());
  // 800 * 100 / 400 - 400 = -200; 600.5 * 75 / 300 - 300.125 = -150.
  EXPECT_EQ(*values, (std::array<QString, 6>{"isle", "../isle.png", "800",
                                             "600.5", "400", "300.125"}));
  // The summary is the last "wrote " line of the output. Its numbers are printed as short as the
  // file's numbers.
  EXPECT_EQ(run.out.substr(run.out.rfind("wrote ")),
            "wrote " + view.toStdString() +
                ": world width 800, world height 600.5, X offset 400, Y "
                "offset 300.125\n");
  // Writes over the same view. --name replaces the first value, which was "isle" without it.
  const ToolRun named =
      RunTool({"fit", picture_, "--output", view, "--name", "Isle of Ostrav",
               "--point", "100,75=-200,-150", "--point", "300,225=200,150.25"});
  ASSERT_EQ(named.exit_code, 0) << named.err;
  EXPECT_EQ((*coord_finder::ReadSixValues(view))[0], "Isle of Ostrav");
}

// The least-squares answer for two lines, worked out in the test by the
// normal equations in pixels: world = s * p + t.
struct Line {
  // s is world units per pixel and t is the world value at pixel 0.
  double s, t;
};

// Solves the normal equations of least squares. s = (n * Σpw - Σp * Σw) / det and t = (Σpp * Σw -
// Σp * Σpw) / det, where det = n * Σpp - (Σp)². det is zero when every p is the same, and no test
// passes such points.
Line NormalEquations(const std::vector<double>& p,
                     const std::vector<double>& w) {
  double sp = 0, sw = 0, spp = 0, spw = 0;
  const double n = static_cast<double>(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    sp += p[i];
    sw += w[i];
    spp += p[i] * p[i];
    spw += p[i] * w[i];
  }
  const double det = n * spp - sp * sp;
  return {(n * spw - sp * sw) / det, (spp * sw - sp * spw) / det};
}

TEST_F(FitTest, NoisyPointsGiveTheLeastSquaresFitAndItsResiduals) {
  const std::vector<Point> points = {
      {20.5, 30.5, -1510.2, 2040.7},  {380.5, 40.5, 1490.8, 1980.1},
      {200.5, 280.5, 3.9, -989.6},    {60.5, 250.5, -1181.3, -601.4},
      {330.5, 150.5, 1080.0, 630.25},
  };
  const ToolRun run = RunTool(QStringList{"fit", picture_, "--output", view_} +
                              PointArguments(points));
  ASSERT_EQ(run.exit_code, 0) << run.err;

  std::vector<double> px, py, x, y;
  for (const Point& p : points) {
    px.push_back(p.px);
    py.push_back(p.py);
    x.push_back(p.x);
    y.push_back(p.y);
  }
  // Since world = width * px / kWidth - offset, the slope is width / kWidth and the intercept is
  // -offset. The expected checks below follow from that.
  const Line lx = NormalEquations(px, x);
  const Line ly = NormalEquations(py, y);
  const std::optional<Numbers> written = WrittenNumbers(view_);
  ASSERT_TRUE(written.has_value());
  EXPECT_NEAR(written->world_width, lx.s * kWidth, 1e-6);
  EXPECT_NEAR(written->offset_x, -lx.t, 1e-6);
  EXPECT_NEAR(written->world_height, ly.s * kHeight, 1e-6);
  EXPECT_NEAR(written->offset_y, -ly.t, 1e-6);

  const std::vector<TableRow> rows = TableRows(run.out);
  ASSERT_EQ(rows.size(), points.size()) << run.out;
  double sum_x = 0, sum_y = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    const TableRow& row = rows[i];
    ASSERT_EQ(row.size(), 10u);
    EXPECT_EQ(row[0], "point " + std::to_string(i + 1));
    // A residual is the given world value minus the fitted one.
    const double dx = x[i] - (lx.s * px[i] + lx.t);
    const double dy = y[i] - (ly.s * py[i] + ly.t);
    // Six significant digits, and the readout's single-precision fraction.
    EXPECT_NEAR(std::stod(row[7]), dx, 1e-3) << row[7];
    EXPECT_NEAR(std::stod(row[8]), dy, 1e-3) << row[8];
    // Dividing each world residual by its axis's slope turns it into pixels, and hypot combines
    // the two into a distance.
    const double pixels = std::hypot(dx / lx.s, dy / ly.s);
    EXPECT_NEAR(std::stod(row[9]), pixels, 1e-3) << row[9];
    sum_x += dx * dx;
    sum_y += dy * dy;
  }
  const std::string rms = run.out.substr(run.out.find("rms: "));
  double rms_x = 0, rms_x_pixels = 0, rms_y = 0, rms_y_pixels = 0;
  // Reads "rms: x A (B pixels), y C (D"; all four numbers must parse.
  ASSERT_EQ(std::sscanf(rms.c_str(), "rms: x %lf (%lf pixels), y %lf (%lf",
                        &rms_x, &rms_x_pixels, &rms_y, &rms_y_pixels),
            4)
      << rms;
  // The root mean square of the five residuals.
  EXPECT_NEAR(rms_x, std::sqrt(sum_x / 5), 1e-3);
  EXPECT_NEAR(rms_y, std::sqrt(sum_y / 5), 1e-3);
  // The slope's magnitude is used because a span can be negative.
  EXPECT_NEAR(rms_x_pixels, std::sqrt(sum_x / 5) / std::abs(lx.s), 1e-3);
  EXPECT_NEAR(rms_y_pixels, std::sqrt(sum_y / 5) / std::abs(ly.s), 1e-3);
}

// Ostrav's readout text: 15 significant digits.
std::string ReadoutText(double world) {
  // Fifteen significant digits, in the C form that snprintf gives, are what the table must match
  // exactly.
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.15g", world);
  return text.data();
}

// What the table calls fitted at each point is what Ostrav reads out there
// from the written file.
TEST_F(FitTest, TheFittedValuesAreOstravsReadoutOfTheWrittenView) {
  const struct {
    const char* what;
    std::vector<Point> points;
  } cases[] = {
      {"pixels and fractions",
       {{20.5, 30.5, -1510.2, 2040.7},
        {380, 40, 1490.8, 1980.1},
        {200.5, 281, 3.9, -989.6}}},
      // Both spans negative: the world runs right to left and bottom to top.
      {"flipped", {{7, 299, 1510.2, -1980.1}, {390, 3, -1490.8, 2040.7}}},
  };
  // In de_DE.UTF-8 the decimal point is a comma. The view must still hold numbers the coordinate
  // finder reads, and the table must still match the readout.
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(locale) + ": " + c.what);
      const ToolRun run =
          RunTool(QStringList{"fit", picture_, "--output", view_} +
                      PointArguments(c.points),
                  {{"LC_ALL", locale}, {"LANG", locale}});
      ASSERT_EQ(run.exit_code, 0) << run.err;
      const auto values = coord_finder::ReadSixValues(view_);
      ASSERT_TRUE(values.has_value());
      coord_finder::MapView view{(*values)[0], (*values)[1], (*values)[2],
                                 (*values)[3], (*values)[4], (*values)[5]};
      // The viewer reads the numbers in the user's locale too.
      ASSERT_TRUE(coord_finder::HasUsableNumbers(view, QLocale("de_DE")));
      const std::optional<Numbers> n = WrittenNumbers(view_);
      ASSERT_TRUE(n.has_value());
      const std::vector<TableRow> rows = TableRows(run.out);
      ASSERT_EQ(rows.size(), c.points.size());
      for (std::size_t i = 0; i < c.points.size(); ++i) {
        const Point& p = c.points[i];
        // Columns 5 and 6 are the fitted x and y. Each is compared as text with the readout
        // computed from the written numbers, the point's pixel position and the picture's size.
        EXPECT_EQ(rows[i][5], ReadoutText(OstravReadout(
                                  n->world_width, n->offset_x, p.px, kWidth)));
        EXPECT_EQ(rows[i][6],
                  ReadoutText(OstravReadout(n->world_height, n->offset_y, p.py,
                                            kHeight)));
      }
    }
  }
}

TEST_F(FitTest, TakesWorldCoordinatesFromTheMapsSpawns) {
  // Numbers 800, 600, 400, 300: spawn k at pixel (200 + x / 2, 150 + y / 2).
  const QString map = WriteMap(
      "isle.map", {{-200, -150, 1}, {0, 0, 2}, {100, 50, 3}, {200, 150, 4}});
  // Placed about the picture's centre, so that the means, and with them
  // the fit, are exact.
  const ToolRun run =
      RunTool({"fit", picture_, "--output", view_, "--map", map, "--spawn",
               "0=100,75", "--spawn", "3=300,225", "--point", "200,150=0,0"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::vector<TableRow> rows = TableRows(run.out);
  ASSERT_EQ(rows.size(), 3u) << run.out;
  EXPECT_EQ(rows[0][0], "point 1");
  EXPECT_EQ(rows[1][0], "spawn 0");
  EXPECT_EQ(rows[2][0], "spawn 3");
  // Spawn 0 at (-200, -150, 1) becomes world (-200, -150) at pixel (100, 75). Its third coordinate
  // is not used.
  EXPECT_EQ((TableRow{rows[1][1], rows[1][2], rows[1][3], rows[1][4]}),
            (TableRow{"100", "75", "-200", "-150"}));
  EXPECT_EQ((TableRow{rows[2][3], rows[2][4]}), (TableRow{"200", "150"}));
  const auto values = coord_finder::ReadSixValues(view_);
  ASSERT_TRUE(values.has_value());
  EXPECT_EQ((*values)[2], "800");
  EXPECT_EQ((*values)[3], "600");
  EXPECT_EQ((*values)[4], "400");
  EXPECT_EQ((*values)[5], "300");
}

// Points 3 and 4 share pixel (200, 150) with world X 20 and -20. Their mean keeps the fit at 2
// world units per pixel through X 0, so each lies 20 / 2 = 10 pixels off.
TEST_F(FitTest, NamesAPointFarOffAndWithMaxErrorRefuses) {
  // Two points fix nothing to check; the third is 10 pixels off in X.
  const QStringList points = {
      "--point", "100,75=-200,-150", "--point", "300,225=200,150",
      "--point", "200,150=20,0",     "--point", "200,150=-20,0"};
  const ToolRun warned =
      RunTool(QStringList{"fit", picture_, "--output", view_} + points);
  EXPECT_EQ(warned.exit_code, 0) << warned.err;
  EXPECT_TRUE(QFile::exists(view_));
  EXPECT_EQ(warned.err,
            "maptool: fit: point 3 (x 20, y 0) lies 10 pixels from where the "
            "fitted view puts it; a typing mistake?\n"
            "maptool: fit: point 4 (x -20, y 0) lies 10 pixels from where the "
            "fitted view puts it; a typing mistake?\n");
  QFile::remove(view_);

  // With a limit of 10.5, the 10-pixel points pass and the view is written.
  const ToolRun lenient = RunTool(
      QStringList{"fit", picture_, "--output", view_, "--max-error", "10.5"} +
      points);
  EXPECT_EQ(lenient.exit_code, 0) << lenient.err;
  EXPECT_TRUE(QFile::exists(view_));
  QFile::remove(view_);

  // With a limit of 9, both points are named, the run exits 1 and no view is written.
  const ToolRun refused = RunTool(
      QStringList{"fit", picture_, "--output", view_, "--max-error", "9"} +
      points);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find("maptool: fit: point 3 (x 20, y 0) lies 10 "
                             "pixels from where the fitted view puts it, "
                             "beyond --max-error 9\n"),
            std::string::npos)
      << refused.err;
  EXPECT_TRUE(refused.err.ends_with(
      "maptool: fit: 2 points lie beyond --max-error; nothing written\n"))
      << refused.err;
  EXPECT_FALSE(QFile::exists(view_));
}

// Every case must leave standard output empty and write no view. Exit 1 means the points give no
// view, and exit 2 means the arguments are malformed.
TEST_F(FitTest, RefusesWhatGivesNoViewAndWritesNothing) {
  const QString map = WriteMap("two.map", {{1, 2, 3}, {4, 5, 6}});
  WriteText("notes.png", "not a picture\n");
  const QStringList two = {"--point", "100,75=-200,-150", "--point",
                           "300,225=200,150"};
  const struct {
    QStringList arguments;  // after "fit PICTURE --output VIEW"
    int exit_code;
    std::string err;  // the start of standard error
  } cases[] = {
      {{"--point", "100,75=-200,-150"},
       1,
       "maptool: fit: every point lies at the same PX; give two or more at "
       "different PX positions\n"},
      {{"--point", "100,75=-200,-150", "--point", "100,225=200,150"},
       1,
       "maptool: fit: every point lies at the same PX"},
      {{"--point", "100,75=-200,-150", "--point", "300,75=200,150"},
       1,
       "maptool: fit: every point lies at the same PY"},
      {{"--point", "100,75=5,-150", "--point", "300,225=5,150"},
       1,
       "maptool: fit: every point has world X 5, so the world width would be "
       "0, which the coordinate finder refuses\n"},
      {{"--point", "100,75=-200,7.5", "--point", "300,225=200,7.5"},
       1,
       "maptool: fit: every point has world Y 7.5, so the world height"},
      {{"--map", map, "--spawn", "0=1,2", "--spawn", "2=3,4"},
       1,
       "maptool: " + map.toStdString() +
           ": there is no spawn 2 (--spawn): the map has 2 spawns, 0 to 1\n"},
      {{"--spawn", "0=1,2", "--spawn", "1=3,4"},
       2,
       "maptool: fit: --spawn needs --map MAP"},
      {QStringList{"--map", map} + two, 2,
       "maptool: fit: --map is given without any --spawn\n"},
      {{"--map", map, "--spawn", "0=1", "--spawn", "1=3,4"},
       2,
       "maptool: fit: --spawn \"0=1\" is not K=PX,PY"},
      {{"--map", map, "--spawn", "-1=1,2", "--spawn", "1=3,4"},
       2,
       "maptool: fit: --spawn \"-1=1,2\" is not K=PX,PY"},
      {{}, 2, "maptool: fit: give control points"},
      {{"--point", "100,75=-200"},
       2,
       "maptool: fit: --point \"100,75=-200\" is not PX,PY=X,Y (the picture "
       "position in pixels, then the world coordinates, with \".\" as the "
       "decimal point, as in 120.5,80=1500,-230)\n"},
      {{"--point", "100,75,-200,5"},
       2,
       "maptool: fit: --point \"100,75,-200,5\""},
      {{"--point", "1,000.5,75=-200,5"},
       2,
       "maptool: fit: --point \"1,000.5,75=-200,5\""},
      {{"--point", "100;75=-200;5"},
       2,
       "maptool: fit: --point \"100;75=-200;5\""},
      {{"--point", "100,75=nan,5"},
       2,
       "maptool: fit: --point \"100,75=nan,5\""},
      {{"--point", "100,75=inf,5"},
       2,
       "maptool: fit: --point \"100,75=inf,5\""},
      {{"--point", "100,75=1,2=3"},
       2,
       "maptool: fit: --point \"100,75=1,2=3\""},
      // Beyond any pixel, a position can only be a slip; its spread would
      // overflow into a span of 0.
      {{"--point", "0,0=0,0", "--point", "1e300,1=1,1"},
       2,
       "maptool: fit: --point \"1e300,1=1,1\" lies beyond any picture: a "
       "position is in pixels from its top-left corner, 2147483647 at most "
       "either way\n"},
      {{"--map", map, "--spawn", "0=1,-3e9", "--spawn", "1=3,4"},
       2,
       "maptool: fit: --spawn \"0=1,-3e9\" lies beyond any picture"},
      {QStringList{"--max-error", "-1"} + two, 2,
       "maptool: fit: --max-error \"-1\" is not a number of pixels from 0 "
       "up\n"},
      {QStringList{"--max-error", "3,5"} + two, 2,
       "maptool: fit: --max-error \"3,5\" is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const ToolRun run =
        RunTool(QStringList{"fit", picture_, "--output", view_} + c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code);
    // Only the start of the message is compared, so the longer cases name just the part that
    // matters.
    EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(QFile::exists(view_));
  }

  // A picture that cannot be read, or none at all.
  const std::pair<QString, std::string> unread[] = {
      {Path("notes.png"), "cannot read the picture: "},
      {Path("missing.png"), "cannot open: No such file or directory\n"}};
  // notes.png holds text, not a picture, and missing.png does not exist. Both exit 1 without a
  // view.
  for (const auto& [picture, reason] : unread) {
    SCOPED_TRACE(picture.toStdString());
    const ToolRun run =
        RunTool(QStringList{"fit", picture, "--output", view_} + two);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.err.starts_with("maptool: " + picture.toStdString() + ": " +
                                    reason))
        << run.err;
    EXPECT_FALSE(QFile::exists(view_));
  }

  // The view is never written over its own picture.
  const QByteArray before = [&] {
    QFile f(picture_);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  // An output path that is the picture itself gives exit 2, and the picture's bytes must be as
  // they were.
  const ToolRun onto =
      RunTool(QStringList{"fit", picture_, "--output", picture_} + two);
  EXPECT_EQ(onto.exit_code, 2);
  QFile after(picture_);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
}

// Points that fix a view the coordinate finder's pins would refuse are
// refused here too, with the pins' reason, whether they come on the command
// line or in a pins file, and nothing is written.
TEST_F(FitTest, RefusesWhatThePinsRefuseWithTheirReason) {
  // Each case is first checked against coord_finder::FitPins, so the tool's reason is the pins'
  // reason word for word, with "points" in place of "pins".
  const struct {
    const char* what;
    std::vector<Point> points;
    std::string reason;
  } cases[] = {
      {"a world X mistyped as 1e300",
       {{100, 75, 0, 0}, {300, 225, 1e300, 100}},
       "a world width of 2e+300, more than a map view can use"},
      {"X offset beyond any world",
       {{100, 75, 1e35, 0}, {300, 225, 1.000000000000001e35, 100}},
       "an X offset of -1e+35, more than a map view can use"},
      {"a spread beyond a number",
       {{100, 75, -1e308, 0}, {300, 225, 1e308, 100}},
       "a world width beyond what a number holds"},
      {"a flat line",
       {{100, 75, 5, 0}, {300, 150, 5, 50}, {200, 225, 6, 100}},
       "a world width of 0, which a map view cannot have"},
  };
  // For example, 1e300 over the 200 pixels between the two points gives 5e297 per pixel, and 5e297
  // times 400 gives the reported width of 2e+300.
  const QSize picture(kWidth, kHeight);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<coord_finder::Pin> pins;
    for (const Point& p : c.points) {
      pins.push_back({{p.px, p.py}, p.x, p.y, {}});
    }
    const std::vector<QString> problems =
        coord_finder::FitPins(pins, picture).problems;
    EXPECT_EQ(std::vector<QString>{"The pins give " +
                                   QString::fromStdString(c.reason) +
                                   ": check the pins"},
              problems);

    const QString pins_file = Path("typed.pins.csv");
    QFile file(pins_file);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The same pins are written as a pins file, so the case is run both from the command line and
    // from --points.
    file.write(coord_finder::PinsFileText(pins));
    file.close();
    for (const QStringList& given :
         {PointArguments(c.points), QStringList{"--points", pins_file}}) {
      SCOPED_TRACE(given.front().toStdString());
      const ToolRun run =
          RunTool(QStringList{"fit", picture_, "--output", view_} + given);
      EXPECT_EQ(run.exit_code, 1);
      EXPECT_EQ(run.err, "maptool: fit: the points give " + c.reason +
                             "; check the points\n");
      EXPECT_EQ(run.out, "");
      EXPECT_FALSE(QFile::exists(view_));
    }
  }
}

// No folder is known for a view on standard output, so it names its
// picture by the full path: saved anywhere, it still leads to the picture.
TEST_F(FitTest, AViewOnStandardOutputNamesItsPictureByItsFullPath) {
  QDir(dir_.path()).mkpath("run");
  QDir(dir_.path()).mkpath("views");
  // Run from the "run" folder with the picture given relative to it. With "-" the view goes to
  // standard output, and the table and summary go to standard error.
  const ToolRun run =
      RunTool({"fit", "../isle.png", "--output", "-", "--point",
               "100,75=-200,-150", "--point", "300,225=200,150"},
              {}, Path("run"));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("<?xml")) << run.out;
  EXPECT_TRUE(run.err.starts_with("point ")) << run.err;
  EXPECT_TRUE(run.err.ends_with(
      "wrote standard output: world width 800, world height 600, X offset "
      "400, Y offset 300\n"))
      << run.err;
  Write("views/isle.mvf",
        std::vector<std::uint8_t>(run.out.begin(), run.out.end()));
  const auto values = coord_finder::ReadSixValues(Path("views/isle.mvf"));
  ASSERT_TRUE(values.has_value());
  // The picture is named by its cleaned absolute path, because standard output has no folder to be
  // relative to.
  EXPECT_EQ((*values)[1],
            QDir::cleanPath(QFileInfo(picture_).absoluteFilePath()));
  // PicturePath, resolving from wherever the view was saved, must reach the original picture.
  EXPECT_EQ(
      QFileInfo(coord_finder::PicturePath(Path("views/isle.mvf"), (*values)[1]))
          .canonicalFilePath(),
      QFileInfo(picture_).canonicalFilePath());
}

// The view names its picture from the view's own folder, where the
// coordinate finder looks, whatever folder fit runs in and however the two
// paths are given.
TEST_F(FitTest, TheViewNamesItsPictureFromItsOwnFolder) {
  // For example, a view at views/isle/isle.mvf names pictures/isle.png as
  // "../../pictures/isle.png", whatever folder fit runs in.
  for (const char* folder : {"pictures", "views/isle", "run"}) {
    QDir(dir_.path()).mkpath(folder);
  }
  ASSERT_TRUE(QFile::copy(picture_, Path("pictures/isle.png")));
  const struct {
    const char* run_in;
    QString picture;
    QString view;
    const char* named;
  } cases[] = {
      {"run", "../pictures/isle.png", "../views/isle/isle.mvf",
       "../../pictures/isle.png"},
      {"", "pictures/isle.png", "views/isle/isle.mvf",
       "../../pictures/isle.png"},
      {"views/isle", "../../pictures/isle.png", "isle.mvf",
       "../../pictures/isle.png"},
      {"pictures", "isle.png", Path("views/isle.mvf"), "../pictures/isle.png"},
      {"views", Path("pictures/isle.png"), "isle/../../isle.mvf",
       "pictures/isle.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.run_in) + ": " + c.view.toStdString());
    // An empty run_in gives the test folder itself.
    const QString run_in = Path(c.run_in);
    const ToolRun run =
        RunTool({"fit", c.picture, "--output", c.view, "--point",
                 "100,75=-200,-150", "--point", "300,225=200,150"},
                {}, run_in);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // A relative view path is resolved against the folder fit ran in.
    const QString view = QDir(run_in).absoluteFilePath(c.view);
    const auto values = coord_finder::ReadSixValues(view);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ((*values)[1], c.named);
    EXPECT_EQ(QFileInfo(coord_finder::PicturePath(view, (*values)[1]))
                  .canonicalFilePath(),
              QFileInfo(QDir(run_in).absoluteFilePath(c.picture))
                  .canonicalFilePath());
    // Removing the view stops a later case from reading a stale one.
    QFile::remove(view);
  }
}

// Points on one line fit with no residual: what the readout's single
// precision leaves is far under a pixel and counts as none, and the view's
// numbers come out as round as the points make them.
TEST_F(FitTest, AnExactFitPassesMaxErrorZeroWithRoundNumbers) {
  // Points (0,0)=(0,0) and (1,1)=(1,1) give 1 world unit per pixel, and 1 times 1600 and 1 times
  // 1200 give the round spans.
  QImage large(1600, 1200, QImage::Format_RGB32);
  large.fill(Qt::darkGreen);
  ASSERT_TRUE(large.save(Path("large.png")));
  const struct {
    const char* what;
    QString picture;
    QStringList points;
    std::array<QString, 4> numbers;
  } cases[] = {
      {"two pixels",
       Path("large.png"),
       {"--point", "0,0=0,0", "--point", "1,1=1,1"},
       {"1600", "1200", "0", "0"}},
      // world = 2 * px - 400 and y = 300 - 2 * py, off the pixels' corners.
      {"three points, one span negative",
       picture_,
       {"--point", "20.5,30.5=-359,239", "--point", "133.25,170=-133.5,-40",
        "--point", "390.75,299=381.5,-298"},
       {"800", "-600", "400", "-300"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun run = RunTool(
        QStringList{"fit", c.picture, "--output", view_, "--max-error", "0"} +
        c.points);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto values = coord_finder::ReadSixValues(view_);
    ASSERT_TRUE(values.has_value());
    // The numbers are compared as text, so 800 must be written as "800" and not as a value a
    // rounding step away from it.
    EXPECT_EQ((std::array<QString, 4>{(*values)[2], (*values)[3], (*values)[4],
                                      (*values)[5]}),
              c.numbers);
    // Every residual column must print 0, since the points lie on the fitted line.
    for (const TableRow& row : TableRows(run.out)) {
      EXPECT_EQ((TableRow{row[7], row[8], row[9]}), (TableRow{"0", "0", "0"}))
          << row[0];
    }
    EXPECT_NE(run.out.find("rms: x 0 (0 pixels), y 0 (0 pixels)\n"),
              std::string::npos)
        << run.out;
    QFile::remove(view_);
  }
}

// Far off the picture a point is more likely mistyped than measured there;
// just off its edge it may well be a spot the user knows.
TEST_F(FitTest, WarnsOfAPointFarOutsideThePicture) {
  // On the line of world = 2 * px - 400, y = 2 * py - 300.
  const ToolRun run = RunTool(
      {"fit", picture_, "--output", view_, "--point", "100,75=-200,-150",
       "--point", "300,225=200,150", "--point", "-20,310=-440,320", "--point",
       "1300,75=2200,-150", "--point", "200,-400=0,-1100"});
  // Point 3 at (-20, 310) is just off the edge and draws no warning. Only points 4 and 5 are
  // named, and the view is still written.
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err,
            "maptool: fit: point 4 (PX 1300, PY 75) lies far outside the 400 "
            "x 300 picture; a typing mistake?\n"
            "maptool: fit: point 5 (PX 200, PY -400) lies far outside the 400 "
            "x 300 picture; a typing mistake?\n");
  EXPECT_TRUE(QFile::exists(view_));
}

}  // namespace
}  // namespace maptool::testing

namespace maptool::testing {
namespace {

// A pins file, as the coordinate finder saves one beside a view, fits as
// the same points given with --point do, to the last bit.
TEST_F(FitTest, FitsThePinsOfAPinsFileAsThoughGivenAsPoints) {
  const Numbers numbers{4096.75, 3072.3, 2017.11, 1499.9};
  const std::vector<Point> points = {At(numbers, 12.5, 30.25),
                                     At(numbers, 333.3, 17.7),
                                     At(numbers, 399.5, 299.5)};
  QFile pins(Path("isle.pins.csv"));
  ASSERT_TRUE(pins.open(QIODevice::WriteOnly));
  // The spawn column is left empty on each row.
  pins.write("px,py,x,y,spawn\n");
  for (const Point& p : points) {
    pins.write((Text(p.px) + "," + Text(p.py) + "," + Text(p.x) + "," +
                Text(p.y) + ",\n")
                   .toUtf8());
  }
  pins.close();
  const ToolRun from_pins = RunTool(
      {"fit", picture_, "--output", view_, "--points", Path("isle.pins.csv")});
  ASSERT_EQ(from_pins.exit_code, 0) << from_pins.err;
  // Points from a pins file are labelled "pin N" in the table.
  EXPECT_NE(from_pins.out.find("pin 3"), std::string::npos) << from_pins.out;
  const std::optional<Numbers> a = WrittenNumbers(view_);
  const QString other = Path("points.mvf");
  const ToolRun from_points = RunTool(
      QStringList{"fit", picture_, "--output", other} + PointArguments(points));
  ASSERT_EQ(from_points.exit_code, 0) << from_points.err;
  const std::optional<Numbers> b = WrittenNumbers(other);
  ASSERT_TRUE(a && b);
  // Exact equality: the same points, read from either source, must give the same bits.
  EXPECT_EQ(a->world_width, b->world_width);
  EXPECT_EQ(a->world_height, b->world_height);
  EXPECT_EQ(a->offset_x, b->offset_x);
  EXPECT_EQ(a->offset_y, b->offset_y);
  // fit's help must show the --points option.
  const ToolRun help = RunTool({"fit", "--help"});
  EXPECT_NE(help.out.find("[--points PINS.csv]"), std::string::npos);
}

// Every bad row is named, as apply names a sheet's, up to the same cap.
TEST_F(FitTest, RefusesABrokenPinsFileNamingEveryBadRow) {
  const QString path = Path("broken.pins.csv");
  QFile pins(path);
  ASSERT_TRUE(pins.open(QIODevice::WriteOnly));
  pins.write("px,py,x,y,spawn\n10,20,1,2,\n30,4O,3,4,\n");
  for (int i = 0; i < 21; ++i) pins.write("5,6,,8,\n");
  pins.close();
  const ToolRun run =
      RunTool({"fit", picture_, "--output", view_, "--points", path});
  EXPECT_EQ(run.exit_code, 1);
  const std::string file = "maptool: " + path.toStdString();
  std::string expected = file +
                         ":3: column 2 (py): \"4O\" is not a number (use "
                         "\".\" as the decimal point and no digit grouping, "
                         "as in 1234.5)\n";
  for (int line = 4; line < 23; ++line) {
    expected += file + ":" + std::to_string(line) + ": column 3 (x): missing\n";
  }
  expected += file + ": 2 more errors not shown\n" + file +
              ": nothing written, the pins file has 22 errors\n";
  EXPECT_EQ(run.err, expected);
  EXPECT_FALSE(QFileInfo::exists(view_));
}

// A georeferencer's points file is checked as ours: every bad row named.
TEST_F(FitTest, RefusesABrokenGeoreferencersFileNamingEveryBadRow) {
  const QString path = Path("broken.points");
  QFile points(path);
  ASSERT_TRUE(points.open(QIODevice::WriteOnly));
  points.write(
      "#CRS: \n"
      "mapX,mapY,sourceX,sourceY,enable,dX,dY,residual\n"
      "1,2,10,-20,1,,,\n"
      "1,abc,30,-40,1,,,\n"
      "3,4,50,-60,2,,,\n"
      "x,4,70,-80,0,,,\n");
  points.close();
  const ToolRun run =
      RunTool({"fit", picture_, "--output", view_, "--points", path});
  EXPECT_EQ(run.exit_code, 1);
  for (const char* line : {":4: column 2 (mapY)", ":5: column 5 (enable)",
                           ":6: column 1 (mapX)"}) {
    EXPECT_NE(run.err.find(path.toStdString() + line), std::string::npos)
        << line << "\n"
        << run.err;
  }
  EXPECT_NE(run.err.find("has 3 errors"), std::string::npos) << run.err;
  EXPECT_FALSE(QFileInfo::exists(view_));
}

}  // namespace
}  // namespace maptool::testing
