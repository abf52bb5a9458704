#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "spawn_editor/map_file/spawn_table.h"
#include "toolkit/core/read_file.h"

namespace tarnwell {

// A map's offsets are 32-bit: no map is larger than this.
inline constexpr toolkit::ReadLimit kMapReadLimit = {std::int64_t{1} << 32,
                                                     "a map can be"};

// Reads the map file at `path` whole and decodes every spawn point. On
// success replaces `table` and appends "0", "1", ... one per spawn, to
// `spawnList`. On failure throws MapError and leaves both as they were.
void ReadSpawnTable(const std::string& path,
                    std::vector<std::string>& spawnList, SpawnTable& table);

// The same on bytes already in memory; the parser never sees a path. The
// table has no Source, so it is never written in place.
SpawnTable ParseSpawnTable(std::vector<std::uint8_t> image);

// Where a map keeps its spawn records: how many, and the file offset of
// record 0.
struct SpawnLayout {
  std::uint32_t SpawnCount = 0;
  std::int64_t SpawnTableOffset = 0;

  bool operator==(const SpawnLayout&) const = default;
};

// Finds the spawn records in `image` as ParseSpawnTable does, without
// decoding a spawn or copying the image. Throws MapError as it does.
SpawnLayout ReadSpawnLayout(std::span<const std::uint8_t> image);

// Reads the whole file at `path` into table.MapImage and derives the data
// bias, which it stores in table.DataBias and returns. A file on disk is read
// in one read, and it and its identity are noted in table.SourcePath and
// table.Source; a pipe, a FIFO or a device is read to its end and leaves
// table.Source empty. Throws MapError when the file cannot be read ("\"PATH\":
// is empty" and the like) or the header or index lies outside it.
std::int64_t LoadMapImage(const std::string& path, SpawnTable& table);

}  // namespace tarnwell
