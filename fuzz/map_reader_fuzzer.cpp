// Feeds arbitrary bytes to the map parser: it must either read them or
// throw MapError, never crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "spawn_editor/map_file/map_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  try {
    const tarnwell::SpawnTable table =
        tarnwell::ParseSpawnTable(std::vector<std::uint8_t>(data, data + size));
    if (table.Spawns.size() != table.SpawnCount ||
        table.LoadedSpawns.size() != table.SpawnCount ||
        table.MapImage.size() != size) {
      __builtin_trap();
    }
  } catch (const tarnwell::MapError&) {
  }
  return 0;
}
