/*
 * Writes a map's spawns as aligned text, CSV or JSON. Each row holds the index and the three
 * coordinates as NumberText gives them, and, with `raw`, each axis's stored bytes in hex from
 * StoredHex. Text and CSV share Header and RowOf, while JSON builds its own objects and rounds
 * numbers to the 15 digits the window shows. WriteSpawnList picks the writer, and only JSON uses
 * the map's path.
 */
#include "maptool/cli/list_formats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "maptool/cli/map_input.h"

namespace maptool {
namespace {

// Significant digits of the shown numbers, matched by JsonNumber's rounding.
constexpr int kShownDigits = 15;

// The cells of one row, as text: index, x, y, z, then the hex digits.
using Row = std::vector<std::string>;

std::vector<std::string> Header(bool raw) {
  std::vector<std::string> header = {"index", "x", "y", "z"};
  if (raw) header.insert(header.end(), {"x_hex", "y_hex", "z_hex"});
  return header;
}

Row RowOf(const tarnwell::SpawnTable& table, std::size_t k, bool raw) {
  const tarnwell::SpawnPoint& spawn = table.Spawns[k];
  Row row = {std::to_string(k), NumberText(spawn.x).toStdString(),
             NumberText(spawn.y).toStdString(),
             NumberText(spawn.z).toStdString()};
  if (raw) {
    const auto hex = StoredHex(table, k);
    row.insert(row.end(), hex.begin(), hex.end());
  }
  return row;
}

void WriteText(const tarnwell::SpawnTable& table, bool raw, std::ostream& out) {
  std::vector<Row> rows = {Header(raw)};
  for (std::size_t k = 0; k < table.Spawns.size(); ++k) {
    rows.push_back(RowOf(table, k, raw));
  }
  // Column widths come from the widest cell, header included, so every row must have as many cells
  // as the header.
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const Row& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], row[c].size());
    }
  }
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // The padding reaches two spaces past the widest cell, with none after the last column. With
      // "index" (5 wide) over "12", "12" is followed by 5 spaces.
      if (c + 1 < row.size()) line.append(widths[c] - row[c].size() + 2, ' ');
    }
    out << line << '\n';
  }
}

void WriteCsvRow(const Row& row, std::ostream& out) {
  for (std::size_t c = 0; c < row.size(); ++c) {
    if (c > 0) out << ',';
    // Cells go out as they are, without quoting.
    out << row[c];
  }
  out << '\n';
}

void WriteCsv(const tarnwell::SpawnTable& table, bool raw, std::ostream& out) {
  WriteCsvRow(Header(raw), out);
  for (std::size_t k = 0; k < table.Spawns.size(); ++k) {
    WriteCsvRow(RowOf(table, k, raw), out);
  }
}

// The number the window shows, so that JSON carries the same 15 digits; what
// JSON cannot hold goes as the window's text. The rounding is done with
// to_chars, which rounds exactly as the window's conversion does, at a
// fraction of the cost of going through its text.
QJsonValue JsonNumber(double value) {
  // JSON has no NaN or infinity, so these go as the window's text instead of a number.
  if (!std::isfinite(value)) return NumberText(value);
  std::array<char, 32> digits{};
  const auto written =
      std::to_chars(digits.data(), digits.data() + digits.size(), value,
                    std::chars_format::general, kShownDigits);
  double shown = 0;
  // Parsed back, so that the JSON number is the shown value: 1 in that example.
  std::from_chars(digits.data(), written.ptr, shown);
  return shown;
}

void WriteJson(const tarnwell::SpawnTable& table, const QString& map_path,
               bool raw, std::ostream& out) {
  static const std::array<QString, 3> kHexKeys = {QStringLiteral("x_hex"),
                                                  QStringLiteral("y_hex"),
                                                  QStringLiteral("z_hex")};
  static const std::array<QString, 3> kAxisKeys = {
      QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
  static const QString kIndexKey = QStringLiteral("index");
  QJsonArray spawns;
  for (std::size_t k = 0; k < table.Spawns.size(); ++k) {
    const tarnwell::SpawnPoint& spawn = table.Spawns[k];
    // Keys made once and inserted in their sorted order, so that building
    // a row neither converts nor moves anything.
    QJsonObject row;
    row.insert(kIndexKey, static_cast<qint64>(k));
    row.insert(kAxisKeys[0], JsonNumber(spawn.x));
    row.insert(kAxisKeys[1], JsonNumber(spawn.y));
    row.insert(kAxisKeys[2], JsonNumber(spawn.z));
    if (raw) {
      const auto hex = StoredHex(table, k);
      for (std::size_t axis = 0; axis < 3; ++axis) {
        row.insert(kHexKeys[axis], QString::fromStdString(hex[axis]));
      }
    }
    spawns.append(row);
  }
  // spawn_count comes from the table's count field, not from the length of the spawns array.
  const QJsonObject document{
      {"map", map_path},
      {"spawn_count", static_cast<qint64>(table.SpawnCount)},
      {"spawns", spawns}};
  const QByteArray json =
      QJsonDocument(document).toJson(QJsonDocument::Indented);
  out.write(json.constData(), json.size());
}

}  // namespace

std::optional<ListFormat> ParseListFormat(const QString& name) {
  // Names are matched exactly, case included; anything else gives nullopt.
  if (name == QLatin1String("text")) return ListFormat::kText;
  if (name == QLatin1String("csv")) return ListFormat::kCsv;
  if (name == QLatin1String("json")) return ListFormat::kJson;
  return std::nullopt;
}

void WriteSpawnList(const tarnwell::SpawnTable& table, const QString& map_path,
                    ListFormat format, bool raw, std::ostream& out) {
  switch (format) {
    case ListFormat::kText:
      WriteText(table, raw, out);
      break;
    case ListFormat::kCsv:
      WriteCsv(table, raw, out);
      break;
    case ListFormat::kJson:
      WriteJson(table, map_path, raw, out);
      break;
  }
}

}  // namespace maptool
