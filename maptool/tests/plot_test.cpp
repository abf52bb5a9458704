#include <QDir>
#include <QFile>
#include <QImage>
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
