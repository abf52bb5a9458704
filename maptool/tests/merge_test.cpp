/*
 * Tests maptool merge, which takes BASE, mine and theirs and by default writes the result over
 * mine. Each Side is the base spawns with some of them changed, plus raw byte patches, and Built
 * turns a Side into file bytes. Each case rewrites all three files, runs the tool, and checks the
 * exit code, standard output, the start of standard error and the target's bytes against Built of
 * the expected Side. In the cases shown, exit 0 means merged or nothing to take, 1 means an
 * unsettled conflict, and 2 means an error that leaves mine as it was.
 */
#include <string>
#include <vector>

#include "maptool/tests/tool_fixture.h"

namespace maptool::testing {
namespace {

using tarnwell::testing::BuildMap;
using tarnwell::testing::MapLayout;
using tarnwell::testing::Patch;
using tarnwell::testing::Spawn;

const std::vector<Spawn> kBase = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};

// One side's map: the base's spawns with some changed, then raw bytes.
struct Side {
  std::vector<Spawn> spawns = kBase;
  std::vector<Patch> patches;
};

// Laid out as ToolTest::WriteMap lays out a map.
std::vector<std::uint8_t> Built(const Side& side) {
  // Every Side, the expected results included, goes through this one layout with the pattern fill,
  // so equal Sides give equal bytes to compare.
  MapLayout layout;
  layout.fill = tarnwell::testing::Fill::kPattern;
  layout.spawns = side.spawns;
  layout.patches = side.patches;
  return BuildMap(layout);
}

std::vector<Spawn> With(std::size_t k, Spawn spawn) {
  std::vector<Spawn> spawns = kBase;
  spawns[k] = spawn;
  return spawns;
}

// The first byte of spawn 1's record after its z: no coordinate's.
std::int64_t AfterZ1() {
  // The result is spawn 1's offset in the planned layout plus 12, which skips its three 4-byte
  // float coordinates. A patch here changes a byte of the record that belongs to no coordinate.
  MapLayout layout;
  layout.spawns = kBase;
  return tarnwell::testing::SpawnOffset(tarnwell::testing::PlanMap(layout), 1) +
         12;
}

class MergeTest : public ToolTest {};

TEST_F(MergeTest, TakesEachSidesChangesAndListsConflicts) {
  // b is the offset for the byte patches, and its text form goes into the expected messages, which
  // name byte positions.
  const std::int64_t b = AfterZ1();
  const std::string bytes = std::to_string(b);
  const Side base;
  const Side y50{With(1, {4, 50, 6}), {}};
  const Side y70{With(1, {4, 70, 6}), {}};
  const Side z90{With(2, {7, 8, 90}), {}};
  const Side x0{With(0, {-1, 2, 3}), {}};
  // This is what merging x0 with z90 must give: mine's x of spawn 0 together with theirs' z of
  // spawn 2.
  std::vector<Spawn> both_spawns = kBase;
  both_spawns[0].x = -1;
  both_spawns[2].z = 90;
  const Side both{both_spawns, {}};
  // byte1 writes 1 at b, and byte2 writes 2 at b and b + 1. On its own, byte2 is reported as the
  // range b to b + 1; against byte1 it clashes at b.
  const Side byte1{kBase, {{b, {1}}}};
  const Side byte2{kBase, {{b, {2, 2}}}};
  // A fourth spawn makes theirs longer than the base, and merge refuses maps of different lengths.
  const Side longer{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {0, 0, 0}}, {}};
  const std::string conflict_y =
      "maptool: mine.map: spawn 1 y: base 5, mine 50, theirs 70";
  const struct {
    const char* name;
    Side mine;
    Side theirs;
    QStringList options;
    int exit_code;
    std::string out;
    std::string err;  // its start
    Side result;      // what the target holds after
    // Cases that name no target check mine.map.
    QString target = "mine.map";
  } cases[] = {
      {"theirs alone changed a coordinate",
       base,
       z90,
       {},
       0,
       "spawn 2: z 9 -> 90\nwrote mine.map: 1 coordinate taken from theirs\n",
       "",
       z90},
      {"each changed another spawn",
       x0,
       z90,
       {},
       0,
       "spawn 2: z 9 -> 90\nwrote mine.map: 1 coordinate taken from theirs\n",
       "",
       both},
      {"mine alone changed a coordinate",
       x0,
       base,
       {},
       0,
       "nothing taken from theirs; mine.map left as it was\n",
       "",
       x0},
      {"both changed it alike",
       y50,
       y50,
       {},
       0,
       "nothing taken from theirs; mine.map left as it was\n",
       "",
       y50},
      {"both changed it differently",
       y50,
       y70,
       {},
       1,
       "",
       conflict_y + "\n",
       y50},
      {"a conflict settled for theirs",
       y50,
       y70,
       {"--prefer", "theirs"},
       0,
       "wrote mine.map: 1 coordinate taken from theirs\n",
       conflict_y + "; took theirs (--prefer theirs)\n",
       y70},
      {"a conflict settled for mine",
       y50,
       y70,
       {"--prefer", "mine"},
       0,
       "nothing taken from theirs; mine.map left as it was\n",
       conflict_y + "; kept mine (--prefer mine)\n",
       y50},
      {"theirs alone changed other bytes",
       base,
       byte2,
       {},
       0,
       "bytes " + bytes + "-" + std::to_string(b + 1) +
           ": taken from theirs\nwrote mine.map: 0 coordinates and 2 other "
           "bytes taken from theirs\n",
       "",
       byte2},
      {"both changed another byte differently",
       byte1,
       byte2,
       {},
       1,
       "",
       "maptool: mine.map: byte " + bytes + ": changed on both sides\n",
       byte1},
      {"the merge to another file",
       x0,
       z90,
       {"--output", "merged.map"},
       0,
       "spawn 2: z 9 -> 90\nwrote merged.map: 1 coordinate taken from "
       "theirs\n",
       "",
       both,
       "merged.map"},
      {"theirs of another length",
       base,
       longer,
       {},
       2,
       "",
       "maptool: mine.map: cannot merge: theirs is 52 bytes longer than the "
       "map as opened\n",
       base},
      {"no such side for --prefer",
       y50,
       y70,
       {"--prefer", "both"},
       2,
       "",
       "maptool: unknown side 'both' for --prefer (mine or theirs)\n",
       y50},
      {"the merge over BASE",
       x0,
       z90,
       {"--output", "base.map"},
       2,
       "",
       "maptool: base.map: the merge would be written over BASE\n",
       base,
       "base.map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All three files are rewritten for each case because earlier cases overwrite mine.map.
    Write("base.map", Built(base));
    Write("mine.map", Built(c.mine));
    Write("theirs.map", Built(c.theirs));
    const ToolRun run = RunTool(
        QStringList{"merge", "base.map", "mine.map", "theirs.map"} + c.options,
        {}, dir_.path());
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.out, c.out);
    EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    EXPECT_EQ(Bytes(Path(c.target)), Built(c.result));
    // When the merge is written elsewhere, mine must still hold the bytes it was built with.
    if (c.target != "mine.map") {
      EXPECT_EQ(Bytes(Path("mine.map")), Built(c.mine));
    }
    // Removed so that a later case cannot find a merged.map left by an earlier one.
    QFile::remove(Path("merged.map"));
  }
}

// With --output -, the merged bytes fill standard output, so the report of each coordinate goes to
// standard error and no "wrote" line is printed.
TEST_F(MergeTest, AMergeToStandardOutputSaysWhatCameInOnStandardError) {
  Write("base.map", Built({}));
  Write("mine.map", Built({With(0, {-1, 2, 3}), {}}));
  Write("theirs.map", Built({With(2, {7, 8, 90}), {}}));
  std::vector<Spawn> both = kBase;
  both[0].x = -1;
  both[2].z = 90;
  const std::vector<std::uint8_t> merged = Built({both, {}});
  const ToolRun run =
      RunTool({"merge", "base.map", "mine.map", "theirs.map", "--output", "-"},
              {}, dir_.path());
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, std::string(merged.begin(), merged.end()));
  EXPECT_EQ(run.err, "spawn 2: z 9 -> 90\n");
}

TEST_F(MergeTest, AnUnreadableSideIsAnError) {
  const std::vector<std::uint8_t> base = Built({});
  Write("base.map", base);
  Write("mine.map", base);
  // This file has the base's size but every byte is zero, and merge rejects it as not a map.
  Write("zeros.map", std::vector<std::uint8_t>(base.size()));
  const struct {
    QString theirs;
    std::string err;
  } cases[] = {
      {"zeros.map", "maptool: zeros.map: not a map: "},
      {"missing.map", "maptool: missing.map: cannot open: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theirs.toStdString());
    const ToolRun run =
        RunTool({"merge", "base.map", "mine.map", c.theirs}, {}, dir_.path());
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    // Neither failure writes to mine.
    EXPECT_EQ(Bytes(Path("mine.map")), base);
  }
}

}  // namespace
}  // namespace maptool::testing
