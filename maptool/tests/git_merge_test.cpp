// maptool merge as git's merge driver for maps, through a real git merge.
#include <QDir>
#include <string>
#include <vector>

#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

using tarnwell::testing::Spawn;

const std::vector<Spawn> kBase = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};

std::vector<Spawn> With(std::vector<Spawn> spawns, std::size_t k, Spawn spawn) {
  spawns[k] = spawn;
  return spawns;
}

// A repository whose maps merge through maptool, as the README sets it up:
// isle.map committed as base.map, changed to theirs.map on a branch and to
// mine.map on main, then the branch merged into main.
const char kScript[] = R"(set -e
git init -q -b main repo
cd repo
git config user.name Tester
git config user.email tester@example.com
echo '*.map merge=spawns' > .gitattributes
git config merge.spawns.driver "\"$MAPTOOL\" merge %O %A %B"
cp ../base.map isle.map
git add .gitattributes isle.map
git commit -qm base
git checkout -qb theirs
cp ../theirs.map isle.map
git commit -qam theirs
git checkout -q main
cp ../mine.map isle.map
git commit -qam mine
set +e
git merge --no-edit theirs
echo "merge exit $?"
)";

class GitMergeTest : public ToolTest {};

TEST_F(
    GitMergeTest,
    BranchesThatEditedDifferentSpawnsMergeAndOneCoordinateEditedTwiceConflicts) {
  const std::vector<Spawn> mine = With(kBase, 0, {-1, 2, 3});
  const struct {
    const char* name;
    QString folder;
    std::vector<Spawn> theirs;
    std::string merge_exit;
    std::vector<Spawn> merged;
  } cases[] = {
      {"different spawns", "apart", With(kBase, 2, {7, 8, 90}), "merge exit 0",
       With(mine, 2, {7, 8, 90})},
      {"one coordinate both ways", "same", With(kBase, 0, {-5, 2, 3}),
       "merge exit 1", mine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing of the user's own git configuration takes part.
    const QString folder = Path(c.folder);
    ASSERT_TRUE(QDir().mkdir(folder));
    WriteMap(c.folder + "/base.map", kBase);
    WriteMap(c.folder + "/mine.map", mine);
    WriteMap(c.folder + "/theirs.map", c.theirs);
    const ToolRun run = RunShell(kScript, folder,
                                 {{"HOME", folder},
                                  {"GIT_CONFIG_NOSYSTEM", "1"},
                                  {"GIT_CONFIG_GLOBAL", "/dev/null"}});
    EXPECT_NE(run.out.find(c.merge_exit), std::string::npos)
        << run.out << run.err;
    EXPECT_EQ(Bytes(folder + "/repo/isle.map"),
              Bytes(WriteMap(c.folder + "/expected.map", c.merged)));
  }
}

}  // namespace
}  // namespace maptool::testing
