#include <QFileInfo>
#include <string>
#include <vector>

#include "coord_finder/map_view/testing/view_files.h"
#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

constexpr char kFull[] =
    "maptool: standard output: cannot write: No space left on device";

// Standard output on a full disk after a command has done its work: what
// was written is named, and nothing is reported as done before it is.
class WrittenReportTest : public ToolTest {
 protected:
  void SetUp() override {
    if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    map_ = WriteMap("four.map", kFourSpawns);
    const std::string sheet = "index,x\n0,5\n";
    Write("sheet.csv", std::vector<std::uint8_t>(sheet.begin(), sheet.end()));
    ASSERT_TRUE(coord_finder::testing::WriteGreyView(Path("view.mvf"),
                                                     {.world_width = 400,
                                                      .world_height = 300,
                                                      .offset_x = 200,
                                                      .offset_y = 150},
                                                     {40, 30}));
  }

  ToolRun RunIntoFullDisk(const QStringList& arguments) {
    return RunTool(arguments, {}, dir_.path(), {{}, "/dev/full"});
  }

  QString map_;
};

// The file is there, so a failure that reads as a failed write would send
// the user to write it again; the status still says the run did not end
// well.
TEST_F(WrittenReportTest, AFileWrittenBeforeTheReportFailedIsNamed) {
  const std::vector<std::uint8_t> original = Bytes(map_);
  const struct {
    QStringList arguments;
    QStringList written;
    std::string what;  // as the message names them
  } cases[] = {
      {{"set", "four.map", "--from", "0", "--to", "0", "--x", "5", "--output",
        "new.map"},
       {"new.map"},
       "new.map was written"},
      {{"apply", "four.map", "sheet.csv", "--output", "applied.map"},
       {"applied.map"},
       "applied.map was written"},
      {{"fit", "pic.png", "--output", "fitted.mvf", "--point", "0,0=0,0",
        "--point", "20,15=10,10"},
       {"fitted.mvf"},
       "fitted.mvf was written"},
      {{"plot", "four.map", "view.mvf", "--output", "plot.png", "--view-output",
        "plot.mvf"},
       {"plot.png", "plot.mvf"},
       "plot.png and plot.mvf were written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const ToolRun run = RunIntoFullDisk(c.arguments);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, std::string(kFull) + "; " + c.what +
                           ", only the report was not\n");
    for (const QString& file : c.written) {
      EXPECT_GT(QFileInfo(Path(file)).size(), 0) << file.toStdString();
    }
  }
  EXPECT_EQ(Bytes(map_), original);

  // Written into the very map it read.
  const ToolRun in_place = RunIntoFullDisk(
      {"set", "four.map", "--from", "1", "--to", "2", "--z", "9"});
  EXPECT_EQ(in_place.exit_code, 1);
  EXPECT_EQ(in_place.err, std::string(kFull) +
                              "; four.map was written, only the report "
                              "was not\n");
  EXPECT_NE(Bytes(map_), original);
}

// With the map or the view itself going to standard output, a failure
// there is the failure: no list of changes and no "wrote" comes with it.
TEST_F(WrittenReportTest, NothingIsReportedDoneBeforeStandardOutputIsOut) {
  const struct {
    QStringList arguments;
    std::string err_before;  // what comes before the failure
  } cases[] = {
      {{"set", "four.map", "--from", "0", "--to", "3", "--x", "5", "--output",
        "-"},
       ""},
      {{"apply", "four.map", "sheet.csv", "--output", "-"}, ""},
      {{"apply", "-", "sheet.csv", "--output", "-"}, ""},
      // The table is about the fit, not the writing, and comes first.
      {{"fit", "pic.png", "--output", "-", "--point", "0,0=0,0", "--point",
        "20,15=10,10"},
       "point    px  py  x   y   fitted x  fitted y  dx  dy  pixels\n"
       "point 1  0   0   0   0   0         0         0   0   0\n"
       "point 2  20  15  10  10  10        10        0   0   0\n"
       "rms: x 0 (0 pixels), y 0 (0 pixels)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    Streams streams{std::nullopt, "/dev/full"};
    if (c.arguments.at(1) == "-") {
      const std::vector<std::uint8_t> map = Bytes(map_);
      streams.input = QByteArray(reinterpret_cast<const char*>(map.data()),
                                 static_cast<qsizetype>(map.size()));
    }
    const ToolRun run = RunTool(c.arguments, {}, dir_.path(), streams);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, c.err_before + kFull + "\n");
  }
  EXPECT_EQ(Files(),
            (QStringList{"four.map", "pic.png", "sheet.csv", "view.mvf"}));
}

}  // namespace
}  // namespace maptool::testing
