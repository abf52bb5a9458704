#pragma once

#include <QString>
#include <optional>
#include <ostream>

#include "spawn_editor/map_file/spawn_table.h"

namespace maptool {

enum class ListFormat { kText, kCsv, kJson };

// "text", "csv" or "json"; nothing for any other name.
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

}  // namespace maptool
