/*
 * Runs diff and check on maps that SetUp writes into the test folder: two with the same spawns,
 * one that differs in two coordinates, one with a third spawn, and one cut short. diff must exit 0
 * and print nothing for equal maps. For maps that differ it must exit 1 and print one line per
 * differing spawn, and any error must give exit 2 with a message on standard error. check must
 * print the spawn count of each readable map and exit 1 when any map fails.
 */
#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

class DiffCheckTest : public ToolTest {
 protected:
  void SetUp() override {
    a_ = WriteMap("a.map", {{1, 2, 3}, {4, 5, 6}});
    same_ = WriteMap("same.map", {{1, 2, 3}, {4, 5, 6}});
    other_ = WriteMap("other.map", {{1, 2, 3}, {4, 5.5f, -6}});
    longer_ = WriteMap("longer.map", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    std::vector<std::uint8_t> cut = Bytes(a_);
    // Keeping only the first 200 bytes of a_ makes a map that cannot be read.
    cut.resize(200);
    broken_ = Write("broken.map", cut);
  }

  QString a_, same_, other_, longer_, broken_;
};

TEST_F(DiffCheckTest, DiffListsDifferingSpawnsAndExitsAsDiffDoes) {
  const struct {
    QStringList arguments;
    int exit_code;
    std::string out;
  } cases[] = {
      {{"a.map", "same.map"}, 0, ""},
      {{"a.map", "other.map"},
       1,
       "spawn 1: y 5 (0000A040) | 5.5 (0000B040), z 6 (0000C040) | -6 "
       "(0000C0C0)\n"},
      {{"a.map", "longer.map"},
       1,
       "a.map has 2 spawns, longer.map has 3\n"
       "spawn 2: only in longer.map: x 7 (0000E040), y 8 (00000041), z 9 "
       "(00001041)\n"},
      {{"a.map", "broken.map"}, 2, ""},
      {{"missing.map", "a.map"}, 2, ""},
      {{"a.map"}, 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    // Runs inside the test folder so that the relative file names in each case resolve there.
    const ToolRun run =
        RunTool(QStringList{"diff"} + c.arguments, {}, dir_.path());
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.out, c.out);
    // Standard error carries text exactly in the cases that exit 2.
    EXPECT_EQ(run.err.empty(), c.exit_code != 2) << run.err;
  }
}

TEST_F(DiffCheckTest, CheckReportsEachMapAndFailsWhenAnyFails) {
  const QString one = WriteMap("one.map", {{1, 1, 1}});
  const ToolRun mixed =
      RunTool({"check", "a.map", "broken.map", "one.map", "missing.map"}, {},
              dir_.path());
  // check goes on past maps that fail and reports the good ones in the order they were given.
  EXPECT_EQ(mixed.exit_code, 1);
  EXPECT_EQ(mixed.out, "a.map: 2 spawns\none.map: 1 spawn\n");
  EXPECT_TRUE(mixed.err.starts_with("maptool: broken.map: not a map: "))
      << mixed.err;
  EXPECT_TRUE(mixed.err.ends_with(
      "\nmaptool: missing.map: cannot open: No such file or directory\n"))
      << mixed.err;

  const ToolRun good =
      RunTool({"check", "a.map", "longer.map"}, {}, dir_.path());
  EXPECT_EQ(good.exit_code, 0);
  EXPECT_EQ(good.out, "a.map: 2 spawns\nlonger.map: 3 spawns\n");
  EXPECT_EQ(good.err, "");
}

}  // namespace
}  // namespace maptool::testing
