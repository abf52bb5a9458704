#include <QFileInfo>
#include <algorithm>

#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

class OutputErrorTest : public ToolTest {
 protected:
  void SetUp() override {
    WriteMap("a.map", {{1, 2, 3}, {4, 5, 6}});
    WriteMap("b.map", {{1, 2, 3}, {4, 5.5f, 6}});
    std::vector<tarnwell::testing::Spawn> spawns(3000);
    for (std::size_t k = 0; k < spawns.size(); ++k) {
      spawns[k] = {static_cast<float>(k) * 1.5f, -1.25f, 1e-3f};
    }
    // Its list is far larger than a pipe holds.
    WriteMap("big.map", spawns);
  }
};

// Whatever a command writes to standard output, a full disk is reported as
// one line and a failure, never as success.
TEST_F(OutputErrorTest, AFullDiskIsOneLineAndAFailure) {
  if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const struct {
    QStringList arguments;
    int exit_code;
  } cases[] = {
      {{"list", "a.map"}, 1},
      {{"list", "big.map", "--format", "csv"}, 1},
      {{"list", "big.map", "--format", "json", "--raw"}, 1},
      {{"check", "a.map", "b.map"}, 1},
      {{"--help"}, 1},
      {{"list", "--help"}, 1},
      {{"--version"}, 1},
      // diff's own 1 means "the maps differ": its trouble is 2.
      {{"diff", "a.map", "b.map"}, 2},
      {{"plot", "--help"}, 1},
  };
  for (const Environment& environment : {kPlainC, kGerman}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.arguments.join(' ').toStdString());
      const ToolRun run =
          RunTool(c.arguments, environment, dir_.path(), {{}, "/dev/full"});
      EXPECT_EQ(run.exit_code, c.exit_code);
      EXPECT_EQ(run.err,
                "maptool: standard output: cannot write: No space left on "
                "device\n");
    }
  }
}

// Equal maps print nothing, so there is nothing to fail.
TEST_F(OutputErrorTest, NothingWrittenIsNoWriteError) {
  if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const ToolRun run =
      RunTool({"diff", "a.map", "a.map"}, {}, dir_.path(), {{}, "/dev/full"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
}

TEST_F(OutputErrorTest, ClosedStandardOutputIsAWriteError) {
  const ToolRun run = RunShell("\"$MAPTOOL\" list a.map >&-", dir_.path());
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err,
            "maptool: standard output: cannot write: Bad file descriptor\n");
}

// A reader that has what it wants and closes the pipe ends maptool quietly,
// whether the pipe's signal ends it or is ignored.
TEST_F(OutputErrorTest, AClosedPipeEndsQuietly) {
  const struct {
    const char* script;
    const char* maptool_status;  // as the shell saw it
  } cases[] = {
      {"\"$MAPTOOL\" list big.map | head -1; echo \"${PIPESTATUS[0]}\" >&2",
       "141"},
      {"trap '' PIPE; \"$MAPTOOL\" list big.map --format json | head -1; "
       "echo \"${PIPESTATUS[0]}\" >&2",
       "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const ToolRun run = RunShell(c.script, dir_.path());
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(run.out.starts_with("index ") || run.out == "{\n") << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
    EXPECT_EQ(run.err, std::string(c.maptool_status) + "\n");
  }
}

}  // namespace
}  // namespace maptool::testing
