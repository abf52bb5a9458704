/*
 * Checks that maptool reads maps, point lists, world files and pictures from "-" and from pipes
 * named as paths exactly as it reads ordinary files. The fixture writes a worked map, an empty
 * file, a one-spawn map, a map padded with a large tag and a grey view into the test's folder.
 * Each case feeds one of these files' bytes to RunTool as standard input, or runs a bash script
 * through RunShell, and compares the exit code, standard output and standard error in full. The
 * cases name the files relatively, since every run starts in `dir_`.
 */
#include <QFile>
#include <QRegularExpression>

#include "coord_finder/map_view/testing/view_files.h"
#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

// The worked map's list, written out by hand.
constexpr char kWorkedList[] =
    "index  x                 y                 z\n"
    "0      1                 -2.5              100\n"
    "1      1.10000002384186  12.3456001281738  -0.75\n";

// Maps given as "-" (standard input), as pipes, FIFOs and process
// substitutions are read to their end like any file.
class StreamInputTest : public ToolTest {
 protected:
  void SetUp() override {
    worked_ = Write("worked.map", tarnwell::testing::WorkedLayout());
    Write("empty", {});
    WriteMap("b.map", {{1, -2.5f, 100}});
    // Far more than a pipe holds at once: a reader that stops at the first
    // short read sees a broken map.
    tarnwell::testing::MapLayout layout;
    layout.fill = tarnwell::testing::Fill::kPattern;
    // The tag holds 1 << 20 = 1,048,576 bytes, and the spawns lie after it.
    layout.tags_before = {{"bitm", 1 << 20}};
    layout.spawns = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    big_ = Write("big.map", tarnwell::testing::BuildMap(layout));
    // The view spans 400 by 300 world units over a 40 by 30 picture, which is 10 units per pixel.
    // The pins and the world file in DashStandsForEveryFileFitAndPlotUse use the same scale: pixel
    // 20 lands at 20 * 10 - 200 = 0.
    ASSERT_TRUE(coord_finder::testing::WriteGreyView(Path("view.mvf"),
                                                     {.world_width = 400,
                                                      .world_height = 300,
                                                      .offset_x = 200,
                                                      .offset_y = 150},
                                                     {40, 30}));
  }

  // Converts the file's bytes to the QByteArray that Streams::input takes.
  QByteArray Contents(const QString& path) const {
    const std::vector<std::uint8_t> bytes = Bytes(path);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
  }

  QString worked_;
  QString big_;
};

TEST_F(StreamInputTest, DashReadsTheMapFromStandardInput) {
  const struct {
    QStringList arguments;
    QString input;  // the file fed to standard input
    int exit_code;
    std::string out;
    std::string err;
  } cases[] = {
      {{"list", "-"}, "worked.map", 0, kWorkedList, ""},
      {{"list", "-", "--format", "csv"},
       "worked.map",
       0,
       "index,x,y,z\n0,1,-2.5,100\n1,1.10000002384186,12.3456001281738,-0.75\n",
       ""},
      {{"check", "-"}, "big.map", 0, "standard input: 3 spawns\n", ""},
      {{"check", "b.map", "-"},
       "worked.map",
       0,
       "b.map: 1 spawn\nstandard input: 2 spawns\n",
       ""},
      {{"diff", "-", "b.map"},
       "worked.map",
       1,
       "standard input has 2 spawns, b.map has 1\n"
       "spawn 1: only in standard input: x 1.10000002384186 (CDCC8C3F), "
       "y 12.3456001281738 (94874541), z -0.75 (000040BF)\n",
       ""},
      {{"diff", "worked.map", "-"}, "worked.map", 0, "", ""},
      {{"plot", "-", "view.mvf", "--output", "out.png"},
       "big.map",
       0,
       "wrote out.png\n",
       ""},
      {{"list", "-"}, "empty", 1, "", "maptool: standard input: is empty\n"},
  };
  // Every case runs under both environments and expects the same text. Numbers must therefore
  // print with a point even where the German locale's decimal comma applies.
  for (const Environment& environment : {kPlainC, kGerman}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.arguments.join(' ').toStdString());
      const ToolRun run = RunTool(c.arguments, environment, dir_.path(),
                                  {Contents(Path(c.input)), {}});
      EXPECT_EQ(run.exit_code, c.exit_code);
      EXPECT_EQ(run.out, c.out);
      EXPECT_EQ(run.err, c.err);
    }
  }
}

TEST_F(StreamInputTest, StandardInputIsReadOnlyOnce) {
  // Each list asks for standard input twice, directly or through `--points` or `--map`. This is a
  // usage error (exit 2) whose hint names the subcommand, taken from `arguments.front()`.
  for (const QStringList& arguments :
       {QStringList{"diff", "-", "-"}, QStringList{"check", "-", "b.map", "-"},
        QStringList{"fit", "-", "--output", "v.mvf", "--points", "-"},
        QStringList{"fit", "pic.png", "--output", "v.mvf", "--points", "-",
                    "--map", "-", "--spawn", "0=1,1"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const ToolRun run =
        RunTool(arguments, {}, dir_.path(), {Contents(worked_), {}});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "maptool: standard input (-) given more than once\n"
              "Try 'maptool " +
                  arguments.front().toStdString() +
                  " --help' for more information.\n");
  }
}

// Every file fit and plot read may come from standard input, and plot's
// picture may go to standard output: the results are those of the files.
TEST_F(StreamInputTest, DashStandsForEveryFileFitAndPlotUse) {
  // The pins rows hold the same pairs as the `--point` options, so every fit in these cases works
  // from the same points.
  WriteText("pins.csv", "px,py,x,y,spawn\n0,0,-200,-150,\n20,15,0,0,\n");
  WriteText("w.pgw", "10\n0\n0\n10\n-195\n-145\n");
  const QStringList points = {"--point", "0,0=-200,-150", "--point",
                              "20,15=0,0"};
  const struct {
    QStringList with_file;
    QStringList with_dash;
    QString fed;  // what standard input holds for the second
  } cases[] = {
      {QStringList{"fit", "pic.png", "--output", "-", "--name", "n"} + points,
       QStringList{"fit", "-", "--output", "-", "--name", "n"} + points,
       "pic.png"},
      {{"fit", "pic.png", "--output", "v.mvf", "--points", "pins.csv"},
       {"fit", "pic.png", "--output", "v.mvf", "--points", "-"},
       "pins.csv"},
      {{"fit", "pic.png", "--output", "w.mvf", "--world", "w.pgw"},
       {"fit", "pic.png", "--output", "w.mvf", "--world", "-"},
       "w.pgw"},
      {{"plot", "worked.map", "view.mvf", "--output", "p.png"},
       {"plot", "-", "view.mvf", "--output", "-"},
       "worked.map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.with_dash.join(' ').toStdString());
    // The file form runs first. It also writes p.png, which the plot case compares against.
    const ToolRun file_run = RunTool(c.with_file, {}, dir_.path());
    ASSERT_EQ(file_run.exit_code, 0) << file_run.err;
    const ToolRun dash_run =
        RunTool(c.with_dash, {}, dir_.path(), {Contents(Path(c.fed)), {}});
    ASSERT_EQ(dash_run.exit_code, 0) << dash_run.err;
    // With the picture on standard output, the only message has to go to standard error.
    if (c.with_dash.front() == "plot") {
      EXPECT_EQ(QByteArray::fromStdString(dash_run.out),
                Contents(Path("p.png")));
      EXPECT_EQ(dash_run.err, "wrote standard output\n");
    } else if (c.with_dash.at(1) == "-") {
      // The same view, but naming no picture: none has a name.
      QString expected = QString::fromStdString(file_run.out);
      expected.replace(QRegularExpression("<picture>.*</picture>"),
                       "<picture></picture>");
      EXPECT_EQ(QString::fromStdString(dash_run.out), expected);
      EXPECT_NE(dash_run.err.find("names no picture"), std::string::npos);
    } else {
      EXPECT_EQ(dash_run.out, file_run.out);
      EXPECT_EQ(dash_run.err, file_run.err);
    }
  }
  // A view naming a picture on standard output would lead nowhere.
  const ToolRun run = RunTool({"plot", "worked.map", "view.mvf", "--output",
                               "-", "--view-output", "n.mvf"},
                              {}, dir_.path());
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out, "");
}

// Paths that are pipes: what the shell makes of "<(...)" and a FIFO that a
// writer fills while maptool reads.
TEST_F(StreamInputTest, PipesGivenAsPathsAreReadToTheirEnd) {
  const struct {
    const char* script;
    std::string out;
  } cases[] = {
      {"\"$MAPTOOL\" list <(cat worked.map)", kWorkedList},
      {"\"$MAPTOOL\" check <(cat big.map) | sed 's,^/dev/fd/[0-9]*,FD,'",
       "FD: 3 spawns\n"},
      {"mkfifo fifo.map && { cat big.map > fifo.map & } && "
       "\"$MAPTOOL\" check fifo.map",
       "fifo.map: 3 spawns\n"},
      {"cat big.map | \"$MAPTOOL\" check -", "standard input: 3 spawns\n"},
      {"\"$MAPTOOL\" diff <(cat worked.map) worked.map && echo same", "same\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const ToolRun run = RunShell(c.script, dir_.path());
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
}  // namespace maptool::testing
