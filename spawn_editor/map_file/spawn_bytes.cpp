/*
 * Places spawn coordinates in the map image and decides when a value changes them: bit for bit
 * against the loaded double, or against the stored float read little-endian from the image.
 */
#include "spawn_editor/map_file/spawn_bytes.h"

#include <bit>

#include "spawn_editor/map_file/map_bytes.h"

namespace tarnwell {

std::int64_t CoordinateOffset(std::int64_t spawn_table_offset, std::size_t k,
                              std::size_t c) {
  return spawn_table_offset + kSpawnRecordSize * static_cast<std::int64_t>(k) +
         4 * static_cast<std::int64_t>(c);
}

std::int64_t CoordinateOffset(const SpawnTable& table, std::size_t k,
                              std::size_t c) {
  return CoordinateOffset(table.SpawnTableOffset, k, c);
}

std::int64_t CoordinatesLength(const SpawnTable& table) {
  // The zero case returns first, since SpawnCount - 1 would wrap the unsigned count.
  if (table.SpawnCount == 0) return 0;
  // Example: table at 600 with 2 spawns: the last z is at 600 + 52 + 8 = 660, plus 4 less 600
  // gives 64.
  return CoordinateOffset(table, table.SpawnCount - 1, 2) + 4 -
         table.SpawnTableOffset;
}

bool IsChanged(double working, double loaded) {
  return std::bit_cast<std::uint64_t>(working) !=
         std::bit_cast<std::uint64_t>(loaded);
}

bool IsChanged(const SpawnPoint& working, const SpawnPoint& loaded) {
  return IsChanged(working.x, loaded.x) || IsChanged(working.y, loaded.y) ||
         IsChanged(working.z, loaded.z);
}

std::uint32_t StoredBits(const SpawnTable& table, std::size_t k,
                         std::size_t c) {
  const auto bytes = ImageBytes(table.MapImage, CoordinateOffset(table, k, c),
                                4, "a coordinate");
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Byte i fills bits 8i and up: bytes 00 00 80 3F give 0x3F800000.
    bits |= std::uint32_t{bytes[i]} << (8 * i);
  }
  return bits;
}

bool ChangesStoredFloat(std::uint32_t stored_bits, double value) {
  const auto nearest = static_cast<float>(value);
  // Both tests must fail for a change: the numeric one makes a typed 0 equal a stored -0, and the
  // bit one makes a NaN equal stored bits it matches.
  return nearest != std::bit_cast<float>(stored_bits) &&
         std::bit_cast<std::uint32_t>(nearest) != stored_bits;
}

}  // namespace tarnwell
