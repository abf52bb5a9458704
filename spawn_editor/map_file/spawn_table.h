#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "spawn_editor/map_file/file_identity.h"

namespace tarnwell {

// One player spawn location.
struct SpawnPoint {
  double x = 0;
  double y = 0;
  double z = 0;
};

// The one table of the open map. Empty until a map has been read.
struct SpawnTable {
  std::vector<std::uint8_t> MapImage;  // every byte of the file; index = offset
  std::int64_t DataBias = 0;
  std::uint32_t SpawnCount = 0;
  std::int64_t SpawnTableOffset = 0;     // file offset of record 0
  std::vector<SpawnPoint> LoadedSpawns;  // as decoded from the file
  std::vector<SpawnPoint> Spawns;        // the working values
  // The file the image was read from; empty when it came through a pipe or
  // from bytes in memory.
  std::optional<FileIdentity> Source;

  bool empty() const { return MapImage.empty(); }
};

// A map that cannot be read or written. what() is a short plain reason for
// the user: what was being read, where, and how long the file is.
class MapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Size of one player spawn record; x, y and z are its first 12 bytes.
inline constexpr std::int64_t kSpawnRecordSize = 52;

}  // namespace tarnwell
