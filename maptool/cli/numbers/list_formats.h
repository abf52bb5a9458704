#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>

#include "spawn_editor/map_file/spawn_table.h"

namespace maptool {

enum class ListFormat { kText, kCsv, kJson, kGeoJson };

// "text", "csv", "json" or "geojson"; nothing for any other name.
std::optional<ListFormat> ParseListFormat(const QString& name);

// One row per spawn: its index and x, y, z as the window shows them (but
// negative zero as "-0"), and with `raw` each coordinate's eight hexadecimal
// digits as stored, in file order. Rows are written as they are made, never
// gathered, and writing stops once `out` has failed.
// - text: a header line and columns aligned with spaces;
// - csv: a header line, comma-separated;
// - json: {"map": ..., "spawn_count": N, "spawns": [{"index", "x", "y",
//   "z", and with `raw` "x_hex", "y_hex", "z_hex"}]}, numbers as numbers
//   and what JSON cannot hold (NaN, infinities) as strings.
void WriteSpawnList(const tarnwell::SpawnTable& table, const QString& map_path,
                    ListFormat format, bool raw, std::ostream& out);

// The spawns as a GeoJSON FeatureCollection (RFC 7946), one feature a line
// and written as made: a Point at [x, y, z], each the shortest decimal that
// reads back as the stored float, with properties {"spawn": k}. GeoJSON
// holds no NaN or infinity: a spawn with one is left out, and `left_out`
// is told its number.
void WriteGeoJson(const tarnwell::SpawnTable& table, std::ostream& out,
                  const std::function<void(std::size_t)>& left_out);

}  // namespace maptool
