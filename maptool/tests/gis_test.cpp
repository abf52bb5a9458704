// What maptool writes for GIS programs: world files and spawns as GeoJSON.

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cmath>
#include <limits>

#include "coord_finder/map_view/testing/view_files.h"
#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

using coord_finder::testing::ViewFile;
using coord_finder::testing::WriteGreyView;

// Gives an empty array when the file cannot be opened, so a missing file never equals the expected
// world file text.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WorldFileTest : public ToolTest {
 protected:
  // 4000 x 3000 world units on a 1024 x 768 picture.
  const ViewFile view_{"isle", "isle.png", 4000, 3000, 2000, 1500};
  // The six world file lines are the x size of a pixel, two rotation terms, the y size of a pixel,
  // then the x and y of the top-left pixel's centre: 4000 / 1024 = 3000 / 768 = 3.90625, and -2000
  // + 3.90625 / 2 = -1998.046875, -1500 + 1.953125 = -1498.046875.
  const QByteArray text_ =
      "3.90625\n0\n0\n3.90625\n-1998.046875\n-1498.046875\n";
};

TEST_F(WorldFileTest, GoesBesideThePictureAndIsReplacedOnlyWithForce) {
  // Writes the view file and its 1024 x 768 picture, isle.png, which later steps copy.
  ASSERT_TRUE(WriteGreyView(Path("isle.mvf"), view_, QSize(1024, 768)));
  // German numbers would have a decimal comma; a world file never has.
  const ToolRun first = RunTool({"worldfile", Path("isle.mvf")}, kGerman);
  EXPECT_EQ(first.exit_code, 0) << first.err;
  // The world file takes the picture's name with the .pgw ending that belongs to a PNG, not the
  // view file's name.
  EXPECT_EQ(first.out, "wrote " + Path("isle.pgw").toStdString() +
                           " for the 1024 x 768 picture isle.png\n");
  EXPECT_EQ(Contents(Path("isle.pgw")), text_);

  ASSERT_TRUE(QFile(Path("isle.pgw")).remove());
  // Puts a file that differs from the world file text at that path, so the check after the refused
  // run shows nothing was written.
  ASSERT_TRUE(QFile(Path("isle.png")).copy(Path("isle.pgw")));
  const ToolRun again = RunTool({"worldfile", Path("isle.mvf")});
  // An existing file is refused with exit code 1 unless --force is given.
  EXPECT_EQ(again.exit_code, 1);
  EXPECT_EQ(again.err, "maptool: " + Path("isle.pgw").toStdString() +
                           ": a file is already there; give --force to "
                           "replace it\n");
  EXPECT_NE(Contents(Path("isle.pgw")), text_);
  EXPECT_EQ(RunTool({"worldfile", Path("isle.mvf"), "--force"}).exit_code, 0);
  EXPECT_EQ(Contents(Path("isle.pgw")), text_);
}

TEST_F(WorldFileTest, GoesWhereOutputSaysAndNeverOverItsInputs) {
  ASSERT_TRUE(WriteGreyView(Path("isle.mvf"), view_, QSize(1024, 768)));
  // "-" sends the world file text to standard output instead of a file.
  const ToolRun out = RunTool({"worldfile", Path("isle.mvf"), "--output", "-"});
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_EQ(out.out, text_.toStdString());
  EXPECT_EQ(
      RunTool({"worldfile", Path("isle.mvf"), "--output", Path("other.wld")})
          .exit_code,
      0);
  EXPECT_EQ(Contents(Path("other.wld")), text_);
  // Neither the picture nor the view file may be the output, even with --force, and this is
  // refused with exit code 2, not the 1 given for an existing file.
  for (const char* input : {"isle.png", "isle.mvf"}) {
    const ToolRun over = RunTool(
        {"worldfile", Path("isle.mvf"), "--output", Path(input), "--force"});
    EXPECT_EQ(over.exit_code, 2) << input;
    EXPECT_NE(over.err.find("would be written over"), std::string::npos);
  }
}

// The view fit --world makes from what worldfile wrote is the view again.
TEST_F(WorldFileTest, FitWorldMakesTheViewAWorldFileGives) {
  // Round trip: the world file written from this view is fed to fit, which must report the same
  // four numbers.
  ASSERT_TRUE(WriteGreyView(Path("isle.mvf"), view_, QSize(1024, 768)));
  ASSERT_EQ(RunTool({"worldfile", Path("isle.mvf")}).exit_code, 0);
  const ToolRun fit = RunTool({"fit", Path("isle.png"), "--world",
                               Path("isle.pgw"), "--output", Path("new.mvf")});
  EXPECT_EQ(fit.exit_code, 0) << fit.err;
  EXPECT_EQ(fit.out, "wrote " + Path("new.mvf").toStdString() +
                         ": world width 4000, world height 3000, X offset "
                         "2000, Y offset 1500\n");

  // Each case gives world file text, extra arguments, the exit code and the first line of the
  // error without its "maptool: " prefix.
  const struct {
    QByteArray world;
    QStringList more;
    int exit_code;
    std::string err;
  } refused[] = {
      {"1\n0.5\n0\n-1\n0\n0\n",
       {},
       1,
       "isle.pgw: the world file gives rotation terms (B 0, D 0.5), which a "
       "map view cannot hold: it has no rotation"},
      {"1\n0\n0\n-1\nten\n0\n",
       {},
       1,
       "isle.pgw:5: \"ten\" is not a number (written with \".\" as the "
       "decimal point)"},
      {"0\n0\n0\n-1\n0\n0\n",
       {},
       1,
       "isle.pgw: the world file gives a world width of 0, which a map view "
       "cannot have"},
      {"1\n0\n0\n-1\n0\n0\n",
       {"--point", "1,2=3,4"},
       2,
       "fit: --world gives the view itself; give it without --point"},
  };
  // Cases in turn: rotation terms on lines two and three, a word on line five (named by its line
  // number), a pixel width of 0, and --world given together with --point.
  for (const auto& c : refused) {
    QFile file(Path("isle.pgw"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.world);
    file.close();
    // Run with relative paths from the test folder, so the messages name "isle.pgw" rather than a
    // full path.
    const ToolRun run = RunTool(QStringList{"fit", "isle.png", "--world",
                                            "isle.pgw", "--output", "bad.mvf"} +
                                    c.more,
                                {}, dir_.path());
    EXPECT_EQ(run.exit_code, c.exit_code) << c.err;
    // Only the first line of the error is compared, so later lines may add detail.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "maptool: " + c.err);
    // A refused fit must leave no output file behind.
    EXPECT_FALSE(QFile::exists(Path("bad.mvf")));
  }
}

// A GIS georeferencer's points: the row is -sourceY, and a point not
// enabled is left out (this one would spoil the fit).
TEST_F(WorldFileTest, FitPointsReadsAGeoreferencersPointsFile) {
  ASSERT_TRUE(WriteGreyView(Path("isle.mvf"), view_, QSize(1024, 768)));
  // Pixel (0, 0) is world (-2000, -1500) and pixel (1024, 768), written as sourceY -768, is world
  // (2000, 1500), which gives width 4000, height 3000 and offsets 2000 and 1500; the disabled row
  // at (999, 999) is not on that line.
  WriteText("isle.png.points",
            "#CRS: \n"
            "mapX,mapY,sourceX,sourceY,enable,dX,dY,residual\n"
            "-2000,-1500,0,0,1,0,0,0\n"
            "999,999,10,-10,0,0,0,0\n"
            "2000,1500,1024,-768,1,0,0,0\n");
  const ToolRun fit =
      RunTool({"fit", Path("isle.png"), "--points", Path("isle.png.points"),
               "--output", Path("new.mvf")});
  EXPECT_EQ(fit.exit_code, 0) << fit.err;
  // Searched for rather than matched whole, so fit may print more than the view it wrote.
  EXPECT_NE(fit.out.find("world width 4000, world height 3000, X offset "
                         "2000, Y offset 1500\n"),
            std::string::npos)
      << fit.out;
}

class GeoJsonTest : public ToolTest {};

TEST_F(GeoJsonTest, EachSpawnIsAPointWithTheShortestDigitsOfItsFloat) {
  const QString map = WriteMap("isle.map", {{1.1f, -2.5f, 100.0f},
                                            {12.3456f, -0.0f, 3e-7f},
                                            {16777216.0f, 0.75f, -1e20f}});
  // Run with the German locale to show the numbers keep "." whatever the locale.
  const ToolRun run = RunTool({"list", map, "--format", "geojson"}, kGerman);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  // Each float prints with the fewest digits that read back as it: 1.1f as 1.1, -0.0 keeping its
  // sign, 3e-07 and -1e+20 in exponent form, and 16777216 (2 to the 24th) as an integer.
  EXPECT_EQ(run.out,
            "{\"type\": \"FeatureCollection\", \"features\": [\n"
            "{\"type\": \"Feature\", \"geometry\": {\"type\": \"Point\", "
            "\"coordinates\": [1.1, -2.5, 100]}, \"properties\": {\"spawn\": "
            "0}},\n"
            "{\"type\": \"Feature\", \"geometry\": {\"type\": \"Point\", "
            "\"coordinates\": [12.3456, -0, 3e-07]}, \"properties\": "
            "{\"spawn\": 1}},\n"
            "{\"type\": \"Feature\", \"geometry\": {\"type\": \"Point\", "
            "\"coordinates\": [16777216, 0.75, -1e+20]}, \"properties\": "
            "{\"spawn\": 2}}\n"
            "]}\n");
}

TEST_F(GeoJsonTest, ASpawnGeoJsonCannotHoldIsLeftOutAndNamed) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Spawns 0 and 2 hold NaN and -inf, which JSON has no number for.
  const QString map =
      WriteMap("odd.map", {{nan, 1, 2}, {1, 2, 3}, {4, 5, -inf}, {6, 7, 8}});
  const ToolRun run = RunTool({"list", map, "--format", "geojson"});
  // Exit code 1 reports the left-out spawns even though a collection is still written.
  EXPECT_EQ(run.exit_code, 1);
  const std::string name = map.toStdString();
  // One error line per left-out spawn, naming its index and all three coordinates as read.
  EXPECT_EQ(run.err, "maptool: " + name +
                         ": spawn 0 is left out: x nan, y 1, z 2 is no place "
                         "GeoJSON can hold\n"
                         "maptool: " +
                         name +
                         ": spawn 2 is left out: x 4, y 5, z -inf is no place "
                         "GeoJSON can hold\n");
  // The rest is a whole collection.
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
  const QJsonArray features = document.object().value("features").toArray();
  ASSERT_EQ(features.size(), 2);
  // Kept spawns keep their own indices, 1 and 3, rather than being renumbered.
  EXPECT_EQ(
      features.at(0).toObject().value("properties").toObject().value("spawn"),
      1);
  EXPECT_EQ(
      features.at(1).toObject().value("properties").toObject().value("spawn"),
      3);
  // When every spawn is left out, the output must still parse as a collection, with an empty
  // features array.
  const QJsonArray none =
      QJsonDocument::fromJson(
          QByteArray::fromStdString(
              RunTool({"list", WriteMap("none.map", {{nan, nan, nan}}),
                       "--format", "geojson"})
                  .out))
          .object()
          .value("features")
          .toArray();
  EXPECT_TRUE(none.isEmpty());
}

// GDAL's and OGR's own readers, which every GIS program builds on.
// scripts/install-deps.sh installs them (Debian's gdal-bin).
class GdalTest : public ToolTest {
 protected:
  void SetUp() override {
    // The whole test is skipped if either program is missing from the search path.
    for (const char* tool : {"gdalinfo", "ogrinfo"}) {
      if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
        GTEST_SKIP() << tool
                     << " is not installed: install Debian's gdal-bin, as "
                        "scripts/install-deps.sh does, to check what GIS "
                        "programs read";
      }
    }
  }

  // What `program` prints for `arguments`, run in the test's folder.
  QByteArray Output(const QString& program, const QStringList& arguments) {
    // Runs in the test folder so relative names resolve there; a timeout after 60 seconds or a
    // nonzero exit is only an expectation failure, and whatever was printed is still returned.
    QProcess process;
    process.setWorkingDirectory(dir_.path());
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().data();
    return process.readAllStandardOutput();
  }
};

TEST_F(GdalTest, GdalinfoPlacesThePictureWhereTheViewDoes) {
  const struct {
    const char* picture;
    ViewFile view;
    QSize size;
  } cases[] = {
      {"isle.png", {"isle", "isle.png", 4000, 3000, 2000, 1500}, {1024, 768}},
      {"isle.jpg", {"isle", "isle.jpg", 8192.5, -600, -17.25, 3}, {300, 200}},
      {"isle.bmp", {"isle", "isle.bmp", 1e6, 1e6, 5e5, -5e5}, {640, 480}},
      {"isle.tif", {"isle", "isle.tif", 0.3, 0.7, 0.0625, 0}, {33, 77}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    ASSERT_TRUE(WriteGreyView(Path("isle.mvf"), c.view, c.size));
    ASSERT_EQ(RunTool({"worldfile", "isle.mvf", "--force"}, {}, dir_.path())
                  .exit_code,
              0);
    // gdalinfo -json reports the picture's placement, read from the world file beside it, as a
    // six-number geoTransform.
    const QJsonObject info =
        QJsonDocument::fromJson(
            Output("gdalinfo", {"-json", QLatin1String(c.picture)}))
            .object();
    const QJsonArray transform = info.value("geoTransform").toArray();
    ASSERT_EQ(transform.size(), 6);
    // Relative tolerance of 1e-9, plus 1e-9 absolute so that a wanted value of 0 can still match.
    const auto expect_near = [](const QJsonValue& got, double want) {
      EXPECT_LE(std::abs(got.toDouble() - want), 1e-9 * std::abs(want) + 1e-9)
          << want;
    };
    // The geoTransform starts at the top-left corner, not the pixel centre the world file gives:
    // for isle.png that is -2000, half a pixel left of -1998.046875.
    expect_near(transform.at(0), -c.view.offset_x);
    expect_near(transform.at(1), c.view.world_width / c.size.width());
    expect_near(transform.at(3), -c.view.offset_y);
    // The y step has the sign of the world height, so the isle.jpg case wants -600 / 200 = -3.
    expect_near(transform.at(5), c.view.world_height / c.size.height());
    EXPECT_EQ(transform.at(2).toDouble(), 0);
    EXPECT_EQ(transform.at(4).toDouble(), 0);
    // Removes this case's picture before the next case writes its own.
    QFile::remove(Path(c.picture));
  }
}

TEST_F(GdalTest, OgrinfoReadsEverySpawnWithItsNumberAndPlace) {
  const std::vector<tarnwell::testing::Spawn> spawns = {
      {1.1f, -2.5f, 100.0f},
      {12.3456f, -0.0f, 3e-7f},
      {16777216.0f, 0.75f, -1e20f},
      {-1657.14f, 2048.5f, 0.1f}};
  WriteMap("isle.map", spawns);
  const ToolRun run =
      RunTool({"list", "isle.map", "--format", "geojson"}, {}, dir_.path());
  ASSERT_EQ(run.exit_code, 0);
  // The GeoJSON goes to a file so ogrinfo can open it by name.
  WriteText("isle.geojson", QByteArray::fromStdString(run.out));
  // -ro opens read-only, -al lists every layer and -q leaves out the summary, leaving the features
  // themselves.
  const QString listed = QString::fromUtf8(
      Output("ogrinfo", {"-ro", "-al", "-q", "isle.geojson"}));
  // "spawn (Integer) = K" and then "POINT Z (X Y Z)", a feature each.
  const QRegularExpression feature(QStringLiteral(
      R"(spawn \(Integer\) = (\d+)\s+POINT Z \((\S+) (\S+) (\S+)\))"));
  std::size_t count = 0;
  for (const auto& match : feature.globalMatch(listed)) {
    const std::size_t k = match.captured(1).toULongLong();
    // Features must come in spawn order, 0, 1, 2 and so on, which also keeps k inside the spawns
    // vector.
    ASSERT_EQ(k, count) << listed.toStdString();
    const tarnwell::testing::Spawn& spawn = spawns[k];
    // Narrowing back to float checks that the printed digits read back as exactly the spawn's
    // float.
    EXPECT_EQ(static_cast<float>(match.captured(2).toDouble()), spawn.x);
    EXPECT_EQ(static_cast<float>(match.captured(3).toDouble()), spawn.y);
    EXPECT_EQ(static_cast<float>(match.captured(4).toDouble()), spawn.z);
    ++count;
  }
  // Catches features that the pattern failed to match, since the loop alone would pass on none.
  EXPECT_EQ(count, spawns.size()) << listed.toStdString();
}

}  // namespace
}  // namespace maptool::testing
