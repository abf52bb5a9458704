// Writes into a folder that refuses new files, so that no temporary file
// can be made: only the map that was read may then be written, in place.

#include <QFile>

#include "maptool/tests/tool_fixture.h"
#include "toolkit/testing/bound_process.h"

namespace maptool::testing {
namespace {

class RefusingFolderTest : public ToolTest {
 protected:
  void SetUp() override {
    if (const auto why = toolkit::WhyUnbound()) GTEST_SKIP() << *why;
    map_ = WriteMap("a.map", {{1, 2, 3}, {4, 5, 6}});
    other_ = WriteMap("b.map", {{7, 8, 9}, {10, 11, 12}});
    QFile::setPermissions(dir_.path(),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadOther | QFileDevice::ExeOther);
  }

  void TearDown() override {
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner |
                                           QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
  }

  ToolRun Set(const QString& rest) {
    return RunBoundShell("\"$MAPTOOL\" set " + rest, dir_.path());
  }

  QString map_;
  QString other_;
};

TEST_F(RefusingFolderTest, TheMapItselfIsWrittenInPlace) {
  const std::vector<std::uint8_t> before = Bytes(map_);
  const ToolRun run = Set("a.map --from 1 --to 1 --y 2.5");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out,
            "spawn 1: y 5 -> 2.5\nwrote a.map: 1 coordinate changed\n");
  const std::vector<std::uint8_t> after = Bytes(map_);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_NE(after, before);
  EXPECT_EQ(Files(), (QStringList{"a.map", "b.map"}));
}

// Another map of the same length would otherwise get only the changed
// coordinates and keep every other byte of its own: a blend of two maps.
TEST_F(RefusingFolderTest, AnotherFileIsRefusedAndKeepsEveryByte) {
  const std::vector<std::uint8_t> before = Bytes(other_);
  for (const char* output : {"b.map", "c.map"}) {
    SCOPED_TRACE(output);
    const ToolRun run =
        Set(QString("a.map --from 0 --to 0 --x 2 --output ") + output);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with(std::string("maptool: ") + output +
                                    ": cannot write"))
        << run.err;
    EXPECT_EQ(Bytes(other_), before);
    EXPECT_EQ(Files(), (QStringList{"a.map", "b.map"}));
  }
}

}  // namespace
}  // namespace maptool::testing
