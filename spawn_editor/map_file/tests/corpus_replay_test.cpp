// Replays every file of the fuzz corpus, so that an input that once broke
// the reader stays a test.
#include <gtest/gtest.h>

#include <filesystem>

#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/testing/map_builder.h"

namespace tarnwell {
namespace {

TEST(CorpusReplayTest, EveryInputReadsOrFailsCleanly) {
  int files = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(MAP_CORPUS_DIR)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    try {
      const SpawnTable table =
          ParseSpawnTable(testing::ReadBytes(entry.path().string()));
      EXPECT_EQ(table.Spawns.size(), table.SpawnCount);
      EXPECT_GT(table.SpawnCount, 0u);
    } catch (const MapError& e) {
      EXPECT_STRNE(e.what(), "") << entry.path();
    }
  }
  EXPECT_GT(files, 0) << "no corpus in " << MAP_CORPUS_DIR;
}

}  // namespace
}  // namespace tarnwell
