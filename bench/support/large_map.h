#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "spawn_editor/map_file/testing/map_builder.h"

namespace bench {

// A fresh folder for a benchmark's files: "/tmp/<name>.XXXXXX".
std::filesystem::path MakeTempFolder(const std::string& name);

// Writes at `path` a map of `size` bytes holding `spawns`, laid out as a
// large real map is: a 1 MiB picture tag before the scenario, and bytes that
// follow their offset where nothing is stored, so that no page reads as
// zeros.
void WriteLargeMap(const std::string& path,
                   std::vector<tarnwell::testing::Spawn> spawns,
                   std::int64_t size);

}  // namespace bench
