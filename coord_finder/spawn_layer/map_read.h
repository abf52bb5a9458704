#pragma once

#include <optional>
#include <string>

#include "spawn_editor/map_file/map_reader.h"

namespace coord_finder {

// Reads the map at `path` into `table` with tarnwell::ReadSpawnTable: the
// spawn layer's one read of a map. The plain reason (MapError's text) when
// it is no map that can be read; `table` is then not to be used.
std::optional<std::string> ReadMap(const std::string& path,
                                   tarnwell::SpawnTable& table);

}  // namespace coord_finder
