// The sample shipped for trying the editor must stay readable.
#include <gtest/gtest.h>

#include "spawn_editor/map_file/map_reader.h"

namespace tarnwell {
namespace {

TEST(SampleMapTest, ReadsSixteenSpawns) {
  SpawnTable table;
  std::vector<std::string> list;
  ReadSpawnTable(MAP_SAMPLE_PATH, list, table);
  EXPECT_EQ(table.SpawnCount, 16u);
  EXPECT_EQ(list.back(), "15");
  EXPECT_EQ(table.Spawns[0].x, 42.25);
  EXPECT_EQ(table.Spawns[1].z, 3.5);
}

}  // namespace
}  // namespace tarnwell
