#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "spawn_editor/map_file/spawn_table.h"

namespace tarnwell {

// Reads the map file at `path` whole and decodes every spawn point. On
// success replaces `table` and appends "0", "1", ... one per spawn, to
// `spawnList`. On failure throws MapError and leaves both as they were.
void ReadSpawnTable(const std::string& path,
                    std::vector<std::string>& spawnList, SpawnTable& table);

// The same on bytes already in memory; the parser never sees a path.
SpawnTable ParseSpawnTable(std::vector<std::uint8_t> image);

}  // namespace tarnwell
