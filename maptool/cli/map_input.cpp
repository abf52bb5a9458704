/*
 * Helpers the command-line commands share for reading a map and finding spawn coordinates in it.
 * TryReadMap reads a spawn table and turns a MapError into a message, which ReadMap throws as a
 * CommandError. AxisOffset locates a coordinate in the map image, and StoredHex and StoredBytes
 * read the bytes stored at that position.
 */
#include "maptool/cli/map_input.h"

#include <QLocale>
#include <algorithm>
#include <vector>

#include "maptool/cli/console.h"
#include "spawn_editor/map_file/map_bytes.h"
#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/shared_texts.h"
#include "toolkit/core/conversions.h"

namespace maptool {
std::int64_t AxisOffset(const tarnwell::SpawnTable& table, std::size_t k,
                        std::size_t axis) {
  // Each coordinate is 4 bytes, and x, y and z follow one another within a record. For example, k
  // = 2 and axis = 1 gives SpawnTableOffset + 2 * kSpawnRecordSize + 4.
  return table.SpawnTableOffset +
         tarnwell::kSpawnRecordSize * static_cast<std::int64_t>(k) +
         4 * static_cast<std::int64_t>(axis);
}

std::string TryReadMap(const QString& path, tarnwell::SpawnTable& table) {
  // The list items are the window's; nobody here shows them.
  std::vector<std::string> items;
  try {
    // Only MapError is caught and turned into a message after kReadFailed. Any other exception
    // passes on to the caller.
    tarnwell::ReadSpawnTable(path.toStdString(), items, table);
  } catch (const tarnwell::MapError& e) {
    return tarnwell::kReadFailed + std::string(e.what());
  }
  // An empty string is how callers tell success; ReadMap depends on it.
  return {};
}

tarnwell::SpawnTable ReadMap(const QString& path) {
  tarnwell::SpawnTable table;
  const std::string failure = TryReadMap(path, table);
  if (!failure.empty()) throw CommandError(path, failure);
  return table;
}

QString NumberText(double value) {
  return toolkit::NumberToText(value, QLocale::c());
}

std::array<std::string, 3> StoredHex(const tarnwell::SpawnTable& table,
                                     std::size_t k) {
  std::array<std::string, 3> hex;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    hex[axis] =
        tarnwell::ReadHexBytes(table.MapImage, AxisOffset(table, k, axis), 4);
  }
  return hex;
}

std::array<std::uint8_t, 12> StoredBytes(const tarnwell::SpawnTable& table,
                                         std::size_t k) {
  // One read from axis 0 covers 12 bytes, which is x, y and z together. "spawn k" is passed as the
  // label for this range.
  const auto bytes =
      tarnwell::ImageBytes(table.MapImage, AxisOffset(table, k, 0), 12,
                           "spawn " + std::to_string(k));
  std::array<std::uint8_t, 12> stored{};
  // The bytes are copied into a fixed array that the caller owns.
  std::copy(bytes.begin(), bytes.end(), stored.begin());
  return stored;
}

double Coordinate(const tarnwell::SpawnPoint& spawn, std::size_t axis) {
  // Any axis other than 0 or 1 yields z; axis 7, for example, gives z.
  return axis == 0 ? spawn.x : axis == 1 ? spawn.y : spawn.z;
}

}  // namespace maptool
