#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "spawn_editor/map_file/spawn_table.h"

// Which bytes of a map are a spawn's coordinates, and when a value changes
// them: one rule for the reader, the writer, the spawn layer and maptool,
// so that bytes as read stay as read wherever a value stays.
namespace tarnwell {

// Where coordinate c (0 x, 1 y, 2 z) of spawn k lies: record k at the spawn
// block plus 52 k, its x, y and z at + 0, + 4 and + 8, four bytes each.
std::int64_t CoordinateOffset(std::int64_t spawn_table_offset, std::size_t k,
                              std::size_t c);
std::int64_t CoordinateOffset(const SpawnTable& table, std::size_t k,
                              std::size_t c);

// How many bytes there are from spawn 0's x to the last spawn's z; 0 for
// none.
std::int64_t CoordinatesLength(const SpawnTable& table);

// Whether a working value differs from the value whose bytes the image
// holds, bit for bit: a NaN as read is no change, and -0 is not 0.
bool IsChanged(double working, double loaded);
bool IsChanged(const SpawnPoint& working, const SpawnPoint& loaded);

// The stored float of spawn k's coordinate c, as its 32 bits. Throws
// MapError when it lies outside the image.
std::uint32_t StoredBits(const SpawnTable& table, std::size_t k, std::size_t c);

// Whether `value` stored as a float would differ from the stored one, as
// maptool takes typed values: not when its nearest float equals the stored
// one as a number (a stored -0 and a typed 0 alike, as a spreadsheet turns
// one into the other) or bit for bit (a stored NaN).
bool ChangesStoredFloat(std::uint32_t stored_bits, double value);

// Spawn k's coordinate c, to read or, on a spawn that is not const, to
// change.
template <typename Spawn>
requires std::same_as<std::remove_const_t<Spawn>, SpawnPoint>
auto& Coordinate(Spawn& spawn, std::size_t c) {
  return c == 0 ? spawn.x : c == 1 ? spawn.y : spawn.z;
}

}  // namespace tarnwell
