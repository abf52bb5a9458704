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
    layout.tags_before = {{"bitm", 1 << 20}};
    layout.spawns = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    big_ = Write("big.map", tarnwell::testing::BuildMap(layout));
    ASSERT_TRUE(coord_finder::testing::WriteGreyView(Path("view.mvf"),
                                                     {.world_width = 400,
                                                      .world_height = 300,
                                                      .offset_x = 200,
                                                      .offset_y = 150},
                                                     {40, 30}));
  }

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
  for (const QStringList& arguments :
       {QStringList{"diff", "-", "-"},
        QStringList{"check", "-", "b.map", "-"}}) {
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
