// Ostrav with a GIS: a picture with a world file beside it opens as a map
// view, and the pins go in and out as a georeferencer's points file, the
// view as a world file.

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <string>
#include <vector>

#include "coord_finder/map_view/georeferencer_points.h"
#include "coord_finder/map_view/pin_set.h"
#include "coord_finder/map_view/world_file.h"
#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"

namespace coord_finder::testing {
namespace {

class GisWindowTest : public SpawnWindowTest {
 protected:
  void Write(const QString& name, const QByteArray& bytes) {
    QFile file(dir_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray Read(const QString& name) {
    QFile file(dir_.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // File > New Map View… with the grey picture chosen.
  void NewView() {
    dialogs_.open_answers.push_back(dir_.filePath("grey.png").toStdString());
    Trigger("NewMapView");
  }
  // The world file of the fixture's true view of the grey picture.
  static QByteArray TrueWorldFile() {
    return WorldFileText(WorldFileOf(
        {kWorldWidth, kOffsetX}, {kWorldHeight, kOffsetY}, QSize(1600, 1200)));
  }
};

TEST_F(GisWindowTest, APictureWithAWorldFileOpensAsItsView) {
  Write("grey.pgw", TrueWorldFile());
  NewView();
  EXPECT_TRUE(dialogs_.messages().empty());
  EXPECT_EQ(window_.map_view().WorldWidth, "4000");
  EXPECT_EQ(window_.map_view().OffsetY, "1500");
  // The readout reads it out at once, without a pin.
  const QPoint pixel(200, 150);
  MoveTo(pixel);
  EXPECT_NEAR(Text("TxtX").toDouble(), WorldXAt(pixel), 1e-9);
  EXPECT_TRUE(IsEnabled("SaveMapViewAs"));
  EXPECT_TRUE(IsEnabled("ExportWorldFile"));

  // A turned picture is said, and left to the pins.
  dialogs_.calls.clear();
  Write("grey.pgw", "1\n0.5\n0\n-1\n0\n0\n");
  NewView();
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  EXPECT_EQ(dialogs_.messages().front(),
            "The world file grey.pgw beside the picture gives rotation terms "
            "(B 0, D 0.5), which a map view cannot hold: it has no "
            "rotation.\r\nIt is ignored: pin the picture to make its view.");
  EXPECT_EQ(window_.map_view().WorldWidth, "");
  EXPECT_FALSE(IsEnabled("ExportWorldFile"));
}

TEST_F(GisWindowTest, PointsAndTheWorldFileGoInAndOut) {
  NewView();
  EXPECT_FALSE(IsEnabled("ExportPoints"));
  Write("grey.png.points",
        "#CRS: \n"
        "mapX,mapY,sourceX,sourceY,enable,dX,dY,residual\n"
        "-2000,-1500,0,0,1,0,0,0\n"
        "999,999,10,-10,0,0,0,0\n"
        "1000,750,1200,-900,1,0,0,0\n");
  dialogs_.open_answers.push_back(
      dir_.filePath("grey.png.points").toStdString());
  Trigger("ImportPoints");
  EXPECT_TRUE(dialogs_.messages().empty());
  ASSERT_EQ(window_.pins().Count(), 2);
  EXPECT_EQ(window_.pins().Pins()[1].pixel, QPointF(1200, 900));
  EXPECT_EQ(window_.map_view().WorldWidth, "4000");
  EXPECT_EQ(window_.map_view().OffsetX, "2000");

  // A broken file adds nothing and says where it is broken.
  Write("bad.points", "mapX,mapY,sourceX,sourceY\n1,2,x,4\n");
  dialogs_.open_answers.push_back(dir_.filePath("bad.points").toStdString());
  Trigger("ImportPoints");
  ASSERT_EQ(dialogs_.messages().size(), 1u);
  EXPECT_NE(dialogs_.messages().front().find(
                "could not be read: line 2, column 3 (sourceX): "),
            std::string::npos)
      << dialogs_.messages().front();
  EXPECT_EQ(window_.pins().Count(), 2);

  dialogs_.save_answers.push_back(dir_.filePath("out.points").toStdString());
  Trigger("ExportPoints");
  EXPECT_EQ(Read("out.points"),
            "mapX,mapY,sourceX,sourceY,enable,dX,dY,"
            "residual\n"
            "-2000,-1500,0,0,1,0,0,0\n"
            "1000,750,1200,-900,1,0,0,0\n");
  dialogs_.save_answers.push_back(dir_.filePath("grey.pgw").toStdString());
  Trigger("ExportWorldFile");
  EXPECT_EQ(dialogs_.calls.back().folder,
            dir_.filePath("grey.pgw").toStdString());
  EXPECT_EQ(Read("grey.pgw"), TrueWorldFile());
}

}  // namespace
}  // namespace coord_finder::testing
