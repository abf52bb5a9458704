/*
 * Checks that BuildMap reproduces the hand-written 704-byte layout, that PlanMap's offsets agree
 * with what BuildMap writes, and that file_size and patches win over the layout.
 */
#include "spawn_editor/map_file/testing/map_builder.h"

#include <gtest/gtest.h>

#include <bit>

namespace tarnwell::testing {
namespace {

TEST(MapBuilderTest, WorkedLayoutMatchesItsHandWrittenBytes) {
  const auto bytes = WorkedLayout();
  ASSERT_EQ(bytes.size(), 704u);
  EXPECT_EQ(GetDword(bytes, 16), 100u);
  // The spawn block address 700 minus the data bias 100 gives record 0 at 600, where spawn 0's x
  // of 1.0 is stored.
  EXPECT_EQ(GetDword(bytes, 580), 700u);
  EXPECT_EQ(GetDword(bytes, 600), std::bit_cast<std::uint32_t>(1.0f));
  EXPECT_EQ(BuildMap(WorkedMapLayout()), bytes);
}

TEST(MapBuilderTest, PlanSaysWhereThingsWent) {
  MapLayout layout;
  layout.spawns.resize(3);
  layout.tags_before = {Tag{"bitm", 8}};
  const MapPlan plan = PlanMap(layout);
  // The default index offset is 100, followed by 32 bytes and one 12-byte index record.
  EXPECT_EQ(plan.tag_entries_offset, 100 + 32 + 12);
  // Two entries, then 8 bytes of the first tag's data.
  EXPECT_EQ(plan.scenario_offset, 144 + 32 + 8);
  // The spawn count sits 256 bytes into the 264 bytes of scenario data, and each record takes 52
  // bytes.
  EXPECT_EQ(plan.spawn_block_offset, plan.scenario_offset + 264);
  EXPECT_EQ(plan.file_size, plan.spawn_block_offset + 3 * 52);
  const auto bytes = BuildMap(layout);
  EXPECT_EQ(static_cast<std::int64_t>(bytes.size()), plan.file_size);
  EXPECT_EQ(GetDword(bytes, plan.scenario_offset + 256), 3u);
}

TEST(MapBuilderTest, SizeAndPatchesOverrideTheLayout) {
  MapLayout layout = WorkedMapLayout();
  layout.file_size = 650;
  // The patch overwrites the index offset after the file is cut to 650 bytes.
  layout.patches = {Patch{16, {0xFF, 0xFF, 0xFF, 0xFF}}};
  const auto bytes = BuildMap(layout);
  EXPECT_EQ(bytes.size(), 650u);
  EXPECT_EQ(GetDword(bytes, 16), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace tarnwell::testing
