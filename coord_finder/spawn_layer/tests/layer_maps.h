#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "coord_finder/map_view/map_view.h"
#include "spawn_editor/map_file/testing/map_builder.h"

// Maps and views for the spawn layer's tests and their probe.
namespace coord_finder::testing {

namespace maps = tarnwell::testing;

// Four spawns, most of whose values the codec would move by a unit if it
// re-encoded them (1.1, 12.3456, 0.001, 0.1): a coordinate written when it
// should have kept its bytes shows.
std::vector<maps::Spawn> UnevenSpawns();

// A map written to a file, and where things lie in it.
struct MapOnDisk {
  std::string path;
  maps::MapPlan plan;
  std::vector<std::uint8_t> bytes;  // as written
};

// Lays out `spawns` between tags of other data, unused bytes patterned, and
// writes the map to `path`.
MapOnDisk WriteMap(const QString& path, const std::vector<maps::Spawn>& spawns);

// Sets coordinate `axis` (0 x, 1 y, 2 z) of spawn k in `bytes` to the four
// bytes that Tarnwell's codec gives for `value`.
void PutCodecBytes(std::vector<std::uint8_t>& bytes, const maps::MapPlan& plan,
                   int k, int axis, double value);

// A view 2000 wide and 1000 high in the world, its picture's corner at
// world (-1000, -500).
MapView WideView();

}  // namespace coord_finder::testing
