#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "spawn_editor/map_file/spawn_table.h"

namespace maptool {

// Reads the map at `path` as the spawn editor opens it. Throws CommandError
// naming the file with the reason the window's read-failure box gives.
tarnwell::SpawnTable ReadMap(const QString& path);

// The reason alone, empty when the map reads; fills `table` on success.
std::string TryReadMap(const QString& path, tarnwell::SpawnTable& table);

// A number as the window shows it (15 significant digits), with "." as the
// decimal point whatever the user's locale.
QString NumberText(double value);

// File offset of spawn k's coordinate on axis 0, 1 or 2.
std::int64_t AxisOffset(const tarnwell::SpawnTable& table, std::size_t k,
                        std::size_t axis);

// The eight hexadecimal digits of spawn k's x, y and z as stored, in file
// order.
std::array<std::string, 3> StoredHex(const tarnwell::SpawnTable& table,
                                     std::size_t k);

// The 12 coordinate bytes of spawn k as stored.
std::array<std::uint8_t, 12> StoredBytes(const tarnwell::SpawnTable& table,
                                         std::size_t k);

// The axis names, in record order.
inline constexpr std::array<const char*, 3> kAxes = {"x", "y", "z"};

// Spawn k's coordinate on axis 0, 1 or 2.
double Coordinate(const tarnwell::SpawnPoint& spawn, std::size_t axis);

}  // namespace maptool
