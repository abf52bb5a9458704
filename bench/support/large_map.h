#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "spawn_editor/map_file/testing/map_builder.h"

namespace bench {

// A fresh folder for a benchmark's files: "/tmp/<name>.XXXXXX".
std::filesystem::path MakeTempFolder(const std::string& name);

// `count` spawns spread over a 4000 x 3000 world about its centre, as many
// real maps' are, each with its own Z.
std::vector<tarnwell::testing::Spawn> SpreadSpawns(std::int64_t count);

// Writes at `path` a map of `size` bytes holding `spawns`, laid out as a
// large real map is: a 1 MiB picture tag before the scenario, and bytes that
// follow their offset where nothing is stored, so that no page reads as
// zeros.
void WriteLargeMap(const std::string& path,
                   std::vector<tarnwell::testing::Spawn> spawns,
                   std::int64_t size);

}  // namespace bench
