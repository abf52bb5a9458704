// What maptool writes for GIS programs: world files and spawns as GeoJSON.

#include <QFile>
#include <QImage>

#include "coord_finder/map_view/testing/view_files.h"
#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

using coord_finder::testing::ViewFile;
using coord_finder::testing::WriteGreyView;

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WorldFileTest : public ToolTest {
 protected:
  // 4000 x 3000 world units on a 1024 x 768 picture.
  const ViewFile view_{"isle", "isle.png", 4000, 3000, 2000, 1500};
  const QByteArray text_ =
      "3.90625\n0\n0\n3.90625\n-1998.046875\n-1498.046875\n";
};

TEST_F(WorldFileTest, GoesBesideThePictureAndIsReplacedOnlyWithForce) {
  ASSERT_TRUE(WriteGreyView(Path("isle.mvf"), view_, QSize(1024, 768)));
  // German numbers would have a decimal comma; a world file never has.
  const ToolRun first = RunTool({"worldfile", Path("isle.mvf")}, kGerman);
  EXPECT_EQ(first.exit_code, 0) << first.err;
  EXPECT_EQ(first.out, "wrote " + Path("isle.pgw").toStdString() +
                           " for the 1024 x 768 picture isle.png\n");
  EXPECT_EQ(Contents(Path("isle.pgw")), text_);

  ASSERT_TRUE(QFile(Path("isle.pgw")).remove());
  ASSERT_TRUE(QFile(Path("isle.png")).copy(Path("isle.pgw")));
  const ToolRun again = RunTool({"worldfile", Path("isle.mvf")});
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
  const ToolRun out = RunTool({"worldfile", Path("isle.mvf"), "--output", "-"});
  EXPECT_EQ(out.exit_code, 0);
  EXPECT_EQ(out.out, text_.toStdString());
  EXPECT_EQ(
      RunTool({"worldfile", Path("isle.mvf"), "--output", Path("other.wld")})
          .exit_code,
      0);
  EXPECT_EQ(Contents(Path("other.wld")), text_);
  for (const char* input : {"isle.png", "isle.mvf"}) {
    const ToolRun over = RunTool(
        {"worldfile", Path("isle.mvf"), "--output", Path(input), "--force"});
    EXPECT_EQ(over.exit_code, 2) << input;
    EXPECT_NE(over.err.find("would be written over"), std::string::npos);
  }
}

}  // namespace
}  // namespace maptool::testing
