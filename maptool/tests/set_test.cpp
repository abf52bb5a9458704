#include <QLocale>
#include <optional>
#include <set>

#include "maptool/tests/tool_fixture.h"
#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/map_writer.h"
#include "spawn_editor/range_edit/range_edit.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace maptool::testing {
namespace {

using tarnwell::testing::Spawn;

const std::vector<Spawn> kFourSpawns = {
    {1.0f, 2.0f, 3.0f},
    {-10.5f, 20.25f, 0.1f},
    {1.1f, 12.3456f, -0.75f},
    {100.0f, -2.5f, 7.0f},
};

class SetTest : public ToolTest {
 protected:
  QString map_ = WriteMap("four.map", kFourSpawns);
};

TEST_F(SetTest, ChangesOnlyTheAxesGivenAndListShowsThem) {
  const ToolRun set =
      RunTool({"set", map_, "--from", "3", "--to", "2", "--y", "2.5"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  EXPECT_EQ(set.out,
            "spawn 2: y 12.3456001281738 -> 2.5\n"
            "spawn 3: y -2.5 -> 2.5\n"
            "wrote " +
                map_.toStdString() + ": 2 coordinates changed\n");
  const ToolRun list = RunTool({"list", map_, "--format", "csv"});
  EXPECT_EQ(list.out,
            "index,x,y,z\n"
            "0,1,2,3\n"
            "1,-10.5,20.25,0.100000001490116\n"
            "2,1.10000002384186,2.5,-0.75\n"
            "3,100,2.5,7\n");
}

TEST_F(SetTest, PrintsTheNewValueAsItReadsBackFromTheMap) {
  const ToolRun set =
      RunTool({"set", map_, "--from", "0", "--to", "0", "--x", "1.1"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  // 1.1 is stored truncated, as the editor stores it.
  EXPECT_EQ(set.out.substr(0, set.out.find('\n')),
            "spawn 0: x 1 -> 1.09999990463257");
}

// The edit made by the spawn editor's own code, saved to `target`.
void SaveThroughTheCore(const QString& map, const QString& target,
                        const QString& from, const QString& to,
                        const tarnwell::RangeValues& values) {
  tarnwell::SpawnTable table;
  std::vector<std::string> items;
  tarnwell::ReadSpawnTable(map.toStdString(), items, table);
  if (values.x && values.y && values.z) {
    tarnwell::ChangeRange(table, from, to, *values.x, *values.y, *values.z);
  } else {
    tarnwell::ChangeRange(table, from, to, values, QLocale::c());
  }
  toolkit::ScriptedDialogs dialogs("Tarnwick");
  ASSERT_TRUE(tarnwell::WriteSpawnTable(table, target.toStdString(), dialogs));
}

TEST_F(SetTest, WritesTheBytesTheEditorsSaveWritesAndNoOthers) {
  const struct {
    QString from;
    QString to;
    tarnwell::RangeValues values;
  } cases[] = {
      {"0", "3", {"5", "-6.25", "1e3"}},
      {"2", "2", {"1.1", std::nullopt, std::nullopt}},
      {"3", "1", {std::nullopt, "0.001", "-0"}},
      {"2.5", "2.5", {std::nullopt, std::nullopt, "123456.789"}},
  };
  const std::vector<std::uint8_t> original = Bytes(map_);
  tarnwell::testing::MapLayout layout;
  layout.spawns = kFourSpawns;
  const std::int64_t first =
      tarnwell::testing::SpawnOffset(tarnwell::testing::PlanMap(layout), 0);
  for (const auto& c : cases) {
    const QString label = c.from + " to " + c.to;
    SCOPED_TRACE(label.toStdString());
    QStringList arguments = {"set",  map_, "--from",   c.from,
                             "--to", c.to, "--output", Path("tool.map")};
    for (const auto& [name, text] :
         {std::pair{"--x", c.values.x}, std::pair{"--y", c.values.y},
          std::pair{"--z", c.values.z}}) {
      if (text) arguments << name << *text;
    }
    ASSERT_EQ(RunTool(arguments).exit_code, 0);
    SaveThroughTheCore(map_, Path("core.map"), c.from, c.to, c.values);

    const std::vector<std::uint8_t> written = Bytes(Path("tool.map"));
    EXPECT_EQ(written, Bytes(Path("core.map")));
    EXPECT_EQ(Bytes(map_), original);  // --output leaves the map alone
    // Only coordinates of the axes given may differ from the original.
    ASSERT_EQ(written.size(), original.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
      if (written[i] == original[i]) continue;
      const std::int64_t at = static_cast<std::int64_t>(i) - first;
      ASSERT_GE(at, 0) << "byte " << i;
      const auto axis = static_cast<std::size_t>((at % 52) / 4);
      ASSERT_LT(axis, 3u) << "byte " << i;
      const std::optional<QString>& given = axis == 0   ? c.values.x
                                            : axis == 1 ? c.values.y
                                                        : c.values.z;
      EXPECT_TRUE(given.has_value()) << "byte " << i;
    }
  }
}

TEST_F(SetTest, ReadsPointNumbersInAnyLocale) {
  const ToolRun set =
      RunTool({"set", map_, "--from", "1", "--to", "1", "--x", "2.5"},
              {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  EXPECT_NE(set.out.find("x -10.5 -> 2.5"), std::string::npos) << set.out;
}

}  // namespace
}  // namespace maptool::testing
