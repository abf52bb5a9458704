/*
 * Calls the spawn-table reader and turns any std::exception it throws into its what() text;
 * nullopt means the read succeeded.
 */
#include "coord_finder/spawn_layer/map_read.h"

#include <exception>
#include <vector>

namespace coord_finder {

std::optional<std::string> ReadMap(const std::string& path,
                                   tarnwell::SpawnTable& table) {
  try {
    std::vector<std::string> numbers;
    tarnwell::ReadSpawnTable(path, numbers, table);
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

}  // namespace coord_finder
