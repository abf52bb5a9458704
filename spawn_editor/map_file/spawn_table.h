#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/core/file_identity.h"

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
  // The file on disk behind the image as last known: the one it was read
  // from, then the one each write attempt left. SourcePath names it, made
  // absolute; empty when the image came through a pipe or from bytes in
  // memory. Source is its identity then; empty when the system could not
  // tell, or the file changed length while it was read.
  std::string SourcePath;
  std::optional<toolkit::FileIdentity> Source;
  // The bytes that file holds from DiskDifferenceOffset on where they are
  // not those of MapImage, as a write cut off part-way leaves them; empty
  // when it holds MapImage.
  std::int64_t DiskDifferenceOffset = 0;
  std::vector<std::uint8_t> DiskDifference;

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
