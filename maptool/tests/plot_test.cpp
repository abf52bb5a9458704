#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/readout.h"
#include "coord_finder/map_view/xml.h"
#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kMarked = 0xFFFF0000;

// A 400 x 300 grey picture for a world 800 wide and 600 high whose left edge
// is at x -400 and top edge at y -300: world (0, 0) is pixel (200, 150).
class PlotTest : public ToolTest {
 protected:
  void SetUp() override {
    QDir(dir_.path()).mkpath("views/out/sub");
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(kGrey);
    ASSERT_TRUE(picture.save(Path("views/island.png")));
    QFile view(Path("views/island.mvf"));
    ASSERT_TRUE(view.open(QIODevice::WriteOnly));
    view.write(
        "<?xml version=\"1.0\"?>\n<mapview>\n  <struct>\n"
        "    <name>Island</name>\n    <picture>island.png</picture>\n"
        "    <worldwidth>800</worldwidth>\n    <worldheight>600</worldheight>\n"
        "    <offsetx>400</offsetx>\n    <offsety>300.5</offsety>\n"
        "  </struct>\n</mapview>\n");
    view.close();
    map_ =
        WriteMap("spawns.map",
                 {{0, -0.5f, 1}, {-300, 150, 2}, {500, 0, 3}, {399, 299, 4}});
  }

  QString map_;
};

// A view's numbers are read as every number of maptool's, in the file's
// own notation whatever the locale: a group separator or a decimal comma is
// refused, naming the number, rather than guessed at.
TEST_F(PlotTest, ReadsTheViewsNumbersInTheFilesNotation) {
  const struct {
    const char* offset_y;
    const Environment* locale;
    const char* refused;  // the reason, empty when the view loads
  } cases[] = {
      {"300.5", &kPlainC, ""},
      {"300.5", &kGerman, ""},
      {" 300. ", &kGerman, ""},
      {".5e3", &kPlainC, ""},
      {"300,5", &kGerman, "the Y offset \"300,5\" is not a number (use"},
      {"300,5", &kPlainC, "the Y offset \"300,5\" is not a number (use"},
      {"4,000", &kPlainC, "the Y offset \"4,000\" is not a number (use"},
      {"\u2212300", &kPlainC,
       "the Y offset \"\u2212300\" is not a number (it holds a Unicode minus "
       "sign (U+2212) where \"-\" belongs)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.offset_y) +
                 (c.locale == &kGerman ? " German" : " C"));
    QFile view(Path("views/other.mvf"));
    ASSERT_TRUE(view.open(QIODevice::WriteOnly));
    view.write(QByteArray("<mapview><struct><name>I</name><picture>island.png"
                          "</picture><w>800</w><h>600</h><x>400</x><y>") +
               c.offset_y + "</y></struct></mapview>");
    view.close();
    const ToolRun run = RunTool({"plot", map_, Path("views/other.mvf"),
                                 "--output", Path("views/out/other.png")},
                                *c.locale);
    const std::string refused = c.refused;
    EXPECT_EQ(run.exit_code, refused.empty() ? 0 : 1) << run.err;
    if (!refused.empty()) {
      EXPECT_NE(run.err.find("not a map view: " + refused), std::string::npos)
          << run.err;
    }
    QFile::remove(Path("views/out/other.png"));
  }
}

// A picture cut off is no picture to draw on or to fit a view to: Qt's
// readers would fill its missing part with grey and call that a success.
TEST_F(PlotTest, APictureCutOffIsAnErrorInPlotAndFit) {
  // Noise, so that the JPEG's data runs through the whole file.
  QImage noise(400, 300, QImage::Format_RGB32);
  std::uint32_t state = 1;
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x) {
      state = state * 1664525u + 1013904223u;
      noise.setPixel(x, y, state >> 8);
    }
  }
  ASSERT_TRUE(noise.save(Path("views/whole.png")));
  ASSERT_TRUE(noise.save(Path("views/whole.jpg")));
  ASSERT_TRUE(noise.save(Path("views/whole.bmp")));
  for (const char* type : {"png", "jpg", "bmp"}) {
    const std::vector<std::uint8_t> whole = Bytes(Path("views/whole.") + type);
    for (const std::size_t length :
         {std::size_t{100}, whole.size() / 2, whole.size() * 9 / 10}) {
      const QString picture = Path("views/cut.") + type;
      Write("views/cut." + QString(type),
            {whole.begin(), whole.begin() + static_cast<long>(length)});
      QFile view(Path("views/cut.mvf"));
      ASSERT_TRUE(view.open(QIODevice::WriteOnly));
      view.write("<mapview><struct><n>c</n><p>cut." + QByteArray(type) +
                 "</p><w>800</w><h>600</h><x>400</x><y>300</y></struct>"
                 "</mapview>");
      view.close();
      for (const QStringList& arguments :
           {QStringList{"plot", map_, Path("views/cut.mvf"), "--output",
                        Path("views/out/cut.png")},
            QStringList{"fit", picture, "--output", Path("views/out/cut.mvf"),
                        "--point", "0,0=1,1", "--point", "8,8=5,5"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString() + " at " +
                     std::to_string(length));
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.exit_code, 1) << run.out;
        EXPECT_NE(run.err.find("maptool: " + picture.toStdString() +
                               ": the file ends before the picture does\n"),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(QFile::exists(Path("views/out/cut.png")));
        EXPECT_FALSE(QFile::exists(Path("views/out/cut.mvf")));
      }
    }
  }
}

TEST_F(PlotTest, MarksEachSpawnsPixelAndReportsThoseOutside) {
  const ToolRun run = RunTool({"plot", map_, Path("views/island.mvf"),
                               "--output", Path("views/out/plot.png")});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "maptool: " + map_.toStdString() +
                         ": spawn 2 at x 500, y 0 lies outside the picture\n");
  const QImage plotted(Path("views/out/plot.png"));
  ASSERT_EQ(plotted.size(), QSize(400, 300));
  // (x + offset) * pixels / span, each axis.
  EXPECT_EQ(plotted.pixel(200, 150), kMarked);
  EXPECT_EQ(plotted.pixel(50, 225), kMarked);
  EXPECT_EQ(plotted.pixel(399, 299), kMarked);  // at the far edge, inside
  EXPECT_EQ(plotted.pixel(5, 5), kGrey);        // nothing drawn elsewhere
  EXPECT_EQ(plotted.pixel(300, 40), kGrey);
}

TEST_F(PlotTest, WrittenMapViewNamesTheNewPictureWithTheSameNumbers) {
  const QString new_view = Path("views/out/sub/plotted.mvf");
  const ToolRun run =
      RunTool({"plot", map_, Path("views/island.mvf"), "--output",
               Path("views/out/plot.png"), "--view-output", new_view});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto values = coord_finder::ReadSixValues(new_view);
  ASSERT_TRUE(values.has_value());
  EXPECT_EQ((*values)[0], "Island");
  EXPECT_EQ((*values)[1], "../plot.png");
  EXPECT_EQ((*values)[2], "800");
  EXPECT_EQ((*values)[3], "600");
  EXPECT_EQ((*values)[4], "400");
  EXPECT_EQ((*values)[5], "300.5");
  const QImage loaded = coord_finder::LoadPicture(
      coord_finder::PicturePath(new_view, (*values)[1]));
  ASSERT_FALSE(loaded.isNull());
  EXPECT_EQ(loaded.pixel(200, 150), kMarked);
}

// plot never writes over what it reads: the map view, the picture it names
// (by any name: another spelling, a hard or a symbolic link) or the map. The
// line names the output as given, once, and the input by what it is.
TEST_F(PlotTest, RefusesToWriteOverWhatItReads) {
  ASSERT_TRUE(QFile::link(Path("views/island.png"), Path("views/alias.png")));
  ASSERT_EQ(::link(QFile::encodeName(Path("views/island.png")).constData(),
                   QFile::encodeName(Path("views/hard.png")).constData()),
            0);
  const struct {
    QStringList outputs;
    std::string message;  // after "maptool: "
  } cases[] = {
      {{"--output", "views/island.png"},
       "views/island.png: the picture would be written over the map view's "
       "picture"},
      {{"--output", "views/out/../island.png"},
       "views/out/../island.png: the picture would be written over the map "
       "view's picture"},
      {{"--output", "views/alias.png"},
       "views/alias.png: the picture would be written over the map view's "
       "picture"},
      {{"--output", "views/hard.png"},
       "views/hard.png: the picture would be written over the map view's "
       "picture"},
      {{"--output", "out.png", "--view-output", "views/island.mvf"},
       "views/island.mvf: the new map view would be written over the map "
       "view"},
      {{"--output", "out.png", "--view-output", "views/island.png"},
       "views/island.png: the new map view would be written over the map "
       "view's picture"},
      {{"--output", "out.png", "--view-output", "spawns.map"},
       "spawns.map: the new map view would be written over the map"},
      {{"--output", "out.png", "--view-output", "./out.png"},
       "./out.png: the new map view would be written over the picture"},
  };
  const QStringList names = {"views/island.png", "views/island.mvf",
                             "spawns.map"};
  std::vector<std::vector<std::uint8_t>> before;
  for (const QString& name : names) before.push_back(Bytes(Path(name)));
  const QStringList files = QDir(Path("views")).entryList(QDir::AllEntries);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outputs.join(' ').toStdString());
    const ToolRun run = RunTool(
        QStringList{"plot", "spawns.map", "views/island.mvf"} + c.outputs, {},
        dir_.path());
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "maptool: " + c.message +
                  "\nTry 'maptool plot --help' for more information.\n");
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(Bytes(Path(names[static_cast<qsizetype>(i)])), before[i]);
    }
    EXPECT_EQ(QDir(Path("views")).entryList(QDir::AllEntries), files);
    EXPECT_FALSE(QFile::exists(Path("out.png")));
  }
}

// Where the marker of a lone spawn is centred: the middle of its red
// pixels.
QPoint MarkerCentre(const QImage& plotted) {
  int left = plotted.width(), right = -1, top = plotted.height(), bottom = -1;
  for (int y = 0; y < plotted.height(); ++y) {
    for (int x = 0; x < plotted.width(); ++x) {
      if (plotted.pixel(x, y) != kMarked) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return {(left + right) / 2, (top + bottom) / 2};
}

// A spawn at what Ostrav reads out on pixel (i, j) is drawn centred on that
// pixel, whatever the signs of the spans: the spawn's place on the picture
// may come out a hair under i, which is still i.
TEST_F(PlotTest, CentresEachMarkerOnThePixelWhoseReadoutIsNearest) {
  // 256 pixels: the readout's fractions are exact, and so are the spawns.
  QImage grid(256, 256, QImage::Format_RGB32);
  grid.fill(kGrey);
  ASSERT_TRUE(grid.save(Path("grid.png")));
  const struct {
    double width, height, offset_x, offset_y;
    int i, j;
  } cases[] = {
      {600, 600, 300, 300, 12, 15},
      {-600, -600, -300, -300, 12, 15},
      {600, -600, 300, -300, 200, 100},
      {-600, 600, -300, 300, 17, 240},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.width << " " << c.height << " at " << c.i << ", " << c.j);
    QFile view(Path("grid.mvf"));
    ASSERT_TRUE(view.open(QIODevice::WriteOnly));
    view.write(QString("<mapview><struct><n>g</n><p>grid.png</p><w>%1</w>"
                       "<h>%2</h><x>%3</x><y>%4</y></struct></mapview>")
                   .arg(c.width)
                   .arg(c.height)
                   .arg(c.offset_x)
                   .arg(c.offset_y)
                   .toUtf8());
    view.close();
    const auto x = static_cast<float>(
        OstravReadout(c.width, c.offset_x, c.i, grid.width()));
    const auto y = static_cast<float>(
        OstravReadout(c.height, c.offset_y, c.j, grid.height()));
    const QString map = WriteMap("one.map", {{x, y, 0}});
    const ToolRun run = RunTool(
        {"plot", map, Path("grid.mvf"), "--output", Path("grid_plot.png")});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(MarkerCentre(QImage(Path("grid_plot.png"))), QPoint(c.i, c.j));
  }
}

TEST(PictureAtTest, TheReadoutAtThePositionGivesTheWorldCoordinateBack) {
  const struct {
    double span, offset, world, size;
  } cases[] = {
      {800, 400, 0, 7000},        {800, 400, -400, 7000},
      {4000, 2000, 1234.5, 1600}, {-600, 300, 100, 5250},
      {1000, 0, 100, 7000},
  };
  for (const auto& c : cases) {
    const double position =
        coord_finder::PictureAt(c.span, c.offset, c.world, c.size);
    EXPECT_NEAR(
        coord_finder::WorldAt(c.span, c.offset, static_cast<float>(position),
                              static_cast<float>(c.size)),
        c.world, 1e-3 * std::abs(c.span))
        << c.world;
  }
}

}  // namespace
}  // namespace maptool::testing
