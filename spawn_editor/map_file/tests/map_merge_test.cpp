/*
 * Checks MergeMaps, a three-way merge of the map as opened (base), mine and theirs, and then
 * Settle. Each case patches copies of the three-spawn map, merges them, and compares a one-line
 * description of the merge's lists, and its image, with what is expected. Coordinates merge as
 * whole floats and other bytes as ranges. Only what theirs adds is listed as taken, and a conflict
 * keeps mine in the image until it is settled. Maps that differ in length, spawn count or spawn
 * block offset, or are no map, are refused with an empty image.
 */
#include "spawn_editor/map_file/map_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "spawn_editor/map_file/testing/map_builder.h"

namespace tarnwell {
namespace {

using testing::BuildMap;
using testing::MapLayout;
using testing::MapPlan;
using testing::Patch;
using testing::PlanMap;
using testing::SpawnOffset;
using testing::ThreeSpawnsAndATail;

const MapPlan kPlan = PlanMap(ThreeSpawnsAndATail());
// Spawn 1's y, a value of 5 as the map holds it.
const std::int64_t kY1 = SpawnOffset(kPlan, 1) + 4;
// A byte of the padding after the records, and the first of spawn 1's
// record after its z.
const std::int64_t kPad = kPlan.natural_size + 10;
const std::int64_t kAfterZ1 = SpawnOffset(kPlan, 1) + 12;

// Gives the four bytes PutFloat stores for value, placed at offset.
Patch Float(std::int64_t offset, float value) {
  std::vector<std::uint8_t> bytes;
  testing::PutFloat(bytes, 0, value);
  return {offset, bytes};
}

Patch Byte(std::int64_t offset, std::uint8_t value) {
  return {offset, {value}};
}

// Every patch must lie inside bytes. The patches are written in order, so a later one wins where
// two overlap.
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> bytes,
                                  const std::vector<Patch>& patches) {
  for (const Patch& patch : patches) {
    std::copy(patch.bytes.begin(), patch.bytes.end(),
              bytes.begin() + patch.offset);
  }
  return bytes;
}

const char* Axis(std::size_t axis) {
  return axis == 0 ? "x" : axis == 1 ? "y" : "z";
}

// The merge's lists on one line, for the table to compare whole.
std::string Described(const MapMerge& merge) {
  // A refusal prints only its reason, with none of the lists.
  if (!merge.merged()) return "refused: " + merge.refusal;
  std::ostringstream text;
  // Fifteen significant digits show float values such as 5.00000047683716 in full.
  text.precision(15);
  for (const TakenCoordinate& c : merge.taken_coordinates) {
    text << "taken spawn " << c.spawn << ' ' << Axis(c.axis) << "; ";
  }
  for (const ByteRange& r : merge.taken_bytes) {
    text << "taken bytes " << r.offset << '+' << r.length << "; ";
  }
  for (const CoordinateConflict& c : merge.coordinate_conflicts) {
    text << "conflict spawn " << c.spawn << ' ' << Axis(c.axis) << " at "
         << c.offset << ": " << c.base << '|' << c.mine << '|' << c.theirs
         << "; ";
  }
  for (const ByteConflict& c : merge.byte_conflicts) {
    text << "conflict bytes " << c.offset << '+' << c.base_bytes.size() << "; ";
  }
  return text.str();
}

std::string At(std::int64_t offset) { return std::to_string(offset); }

TEST(MapMergeTest,
     EachSideTakesWhatItAloneChangedAndBothChangingDiffersIsAConflict) {
  const std::vector<std::uint8_t> base = BuildMap(ThreeSpawnsAndATail());
  // four has a fourth spawn but is cut back to the three-spawn file's length, so only its count
  // differs from base.
  MapLayout four = ThreeSpawnsAndATail();
  four.spawns.push_back({10, 11, 12});
  four.file_size = kPlan.file_size;
  // moved keeps its records 8 bytes later than base does.
  MapLayout moved = ThreeSpawnsAndATail();
  moved.spawn_block_offset = kPlan.spawn_block_offset + 8;
  // longer and shorter differ from base only in length.
  std::vector<std::uint8_t> longer = base;
  longer.resize(base.size() + 1024);
  std::vector<std::uint8_t> shorter = base;
  shorter.pop_back();
  // A change that only mine made is in the image but is not listed. A change that only theirs made
  // is listed as taken. When both sides change a value alike, nothing is listed; when they differ,
  // mine stays and a conflict is listed. Adjacent bytes that theirs changed form one range, so two
  // bytes after spawn 1's z are taken as one range.
  const struct {
    const char* name;
    std::vector<Patch> mine;
    std::vector<Patch> theirs;
    std::vector<Patch> merged;  // onto base
    std::string described;
  } cases[] = {
      {"coordinate changed by neither", {}, {}, {}, ""},
      {"coordinate changed by mine",
       {Float(kY1, 50)},
       {},
       {Float(kY1, 50)},
       ""},
      {"coordinate changed by theirs",
       {},
       {Float(kY1, 70)},
       {Float(kY1, 70)},
       "taken spawn 1 y; "},
      {"coordinate changed alike by both",
       {Float(kY1, 50)},
       {Float(kY1, 50)},
       {Float(kY1, 50)},
       ""},
      {"coordinate changed differently by both",
       {Float(kY1, 50)},
       {Float(kY1, 70)},
       {Float(kY1, 50)},
       "conflict spawn 1 y at " + At(kY1) + ": 5|50|70; "},
      // The coordinate is one unit: mine's byte and theirs' do not mix.
      {"coordinate whose bytes each side changed apart",
       {Byte(kY1, 0x01)},
       {Byte(kY1 + 3, 0x41)},
       {Byte(kY1, 0x01)},
       "conflict spawn 1 y at " + At(kY1) + ": 5|5.00000047683716|20; "},
      {"other byte changed by neither", {}, {}, {}, ""},
      {"other byte changed by mine", {Byte(kPad, 1)}, {}, {Byte(kPad, 1)}, ""},
      {"other byte changed by theirs",
       {},
       {Byte(kPad, 2)},
       {Byte(kPad, 2)},
       "taken bytes " + At(kPad) + "+1; "},
      {"other byte changed alike by both",
       {Byte(kPad, 1)},
       {Byte(kPad, 1)},
       {Byte(kPad, 1)},
       ""},
      {"other byte changed differently by both",
       {Byte(kPad, 1)},
       {Byte(kPad, 2)},
       {Byte(kPad, 1)},
       "conflict bytes " + At(kPad) + "+1; "},
      {"a record's bytes after its z are other bytes",
       {},
       {Byte(kAfterZ1, 9), Byte(kAfterZ1 + 1, 9)},
       {Byte(kAfterZ1, 9), Byte(kAfterZ1 + 1, 9)},
       "taken bytes " + At(kAfterZ1) + "+2; "},
      {"different spawns changed on each side",
       {Float(SpawnOffset(kPlan, 0), -1)},
       {Float(SpawnOffset(kPlan, 2) + 8, 90)},
       {Float(SpawnOffset(kPlan, 0), -1), Float(SpawnOffset(kPlan, 2) + 8, 90)},
       "taken spawn 2 z; "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MapMerge merge =
        MergeMaps(base, Patched(base, c.mine), Patched(base, c.theirs));
    // In the byte-apart case, 5 is stored as 0x40A00000. Mine's low byte 0x01 makes it
    // 5.00000047683716, and theirs' top byte 0x41 makes 0x41A00000, which is 20, so the two sides
    // changed one value in different ways.
    EXPECT_EQ(Described(merge), c.described);
    EXPECT_EQ(merge.image, Patched(base, c.merged));
  }

  // Each refusal names the side that differs and how. The "no map" reason goes on with the
  // reader's message, so only the start is checked.
  const struct {
    const char* name;
    std::vector<std::uint8_t> mine;
    std::vector<std::uint8_t> theirs;
    std::string refusal;
  } refused[] = {
      {"theirs longer", base, longer,
       "theirs is 1024 bytes longer than the map as opened"},
      {"mine shorter", shorter, base,
       "mine is 1 byte shorter than the map as opened"},
      {"theirs has another count", base, BuildMap(four),
       "theirs has 4 spawns where the map as opened has 3"},
      {"mine keeps its spawns elsewhere", BuildMap(moved), base,
       "mine keeps its spawns at offset " + At(kPlan.spawn_block_offset + 8) +
           " where the map as opened keeps them at " +
           At(kPlan.spawn_block_offset)},
      {"theirs is no map", base, std::vector<std::uint8_t>(base.size()),
       "theirs is not a map: "},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const MapMerge merge = MergeMaps(base, c.mine, c.theirs);
    EXPECT_TRUE(Described(merge).starts_with("refused: " + c.refusal))
        << Described(merge);
    EXPECT_TRUE(merge.image.empty());
  }
}

TEST(MapMergeTest, SettlingWritesTheChosenSideOfEachConflict) {
  const std::vector<std::uint8_t> base = BuildMap(ThreeSpawnsAndATail());
  const Patch mine_y = Float(kY1, 50);
  const Patch theirs_y = Float(kY1, 70);
  const Patch mine_pad = Byte(kPad, 1);
  const Patch theirs_pad = Byte(kPad, 2);
  // theirs_alone is no conflict, so every outcome carries it.
  const Patch theirs_alone = Float(SpawnOffset(kPlan, 0), -1);
  const struct {
    const char* name;
    MergeSide coordinate;
    MergeSide bytes;
    std::vector<Patch> settled;  // onto base
  } cases[] = {
      {"all mine",
       MergeSide::kMine,
       MergeSide::kMine,
       {mine_y, mine_pad, theirs_alone}},
      {"all theirs",
       MergeSide::kTheirs,
       MergeSide::kTheirs,
       {theirs_y, theirs_pad, theirs_alone}},
      {"each its own",
       MergeSide::kTheirs,
       MergeSide::kMine,
       {theirs_y, mine_pad, theirs_alone}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapMerge merge =
        MergeMaps(base, Patched(base, {mine_y, mine_pad}),
                  Patched(base, {theirs_y, theirs_pad, theirs_alone}));
    ASSERT_EQ(merge.coordinate_conflicts.size(), 1u);
    ASSERT_EQ(merge.byte_conflicts.size(), 1u);
    // When both conflicts go the same way, Settle is given that side, after first being given the
    // opposite side, to show that the second call fully replaces the first. Otherwise each
    // conflict's take is set, and Settle without a side applies them.
    if (c.coordinate == c.bytes) {
      // Settled the other way first: settling again must undo it.
      Settle(merge, c.coordinate == MergeSide::kMine ? MergeSide::kTheirs
                                                     : MergeSide::kMine);
      Settle(merge, c.coordinate);
    } else {
      merge.coordinate_conflicts[0].take = c.coordinate;
      merge.byte_conflicts[0].take = c.bytes;
      Settle(merge);
    }
    EXPECT_EQ(merge.image, Patched(base, c.settled));
  }
}

}  // namespace
}  // namespace tarnwell
