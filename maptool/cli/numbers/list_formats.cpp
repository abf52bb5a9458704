/*
 * Writes a spawn table as aligned text, CSV, JSON or GeoJSON. WriteSpawnList chooses the writer
 * from the format. The text, CSV and JSON writers each keep one Row; every Make call formats a
 * single spawn's cells into a fixed buffer, and those cells are written before the next spawn is
 * made. Text makes every row twice: a first pass finds the column widths and a second writes the
 * rows. The writing loops stop once `out` has failed.
 */
#include "maptool/cli/numbers/list_formats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "maptool/cli/io/map_input.h"
#include "spawn_editor/map_file/map_bytes.h"

namespace maptool {
namespace {

// These are the column names and also the JSON keys. Columns 0 to 3 are always present, and 4 to 6
// only with raw.
constexpr std::array<std::string_view, 7> kHeader = {
    "index", "x", "y", "z", "x_hex", "y_hex", "z_hex"};

// One row's cells, made in place: no row is kept once written, so a list
// needs no more memory than the map, however long it is.
class Row {
 public:
  // With raw, the whole coordinate block is fetched once so Make can slice each coordinate from
  // it; without raw the span stays empty. table_ is a reference, so the table must outlive the
  // Row.
  Row(const tarnwell::SpawnTable& table, bool raw)
      : table_(table),
        raw_(raw),
        coordinates_(
            raw ? tarnwell::ImageBytes(table.MapImage, table.SpawnTableOffset,
                                       tarnwell::CoordinatesLength(table),
                                       "the spawn block")
                : std::span<const std::uint8_t>()) {}

  // Makes spawn k's cells: index, x, y, z and with `raw` the hex digits.
  void Make(std::size_t k) {
    // Each Make writes text_ from its start, so a Cell view from the previous Make no longer holds
    // once Make runs again.
    char* out = text_.data();
    for (std::size_t c = 0; c < 4; ++c) {
      begins_[c] = out;
      if (c == 0) {
        // The index gets 24 characters, more than the 20 digits of the largest 64-bit value.
        out = std::to_chars(out, out + 24, k).ptr;
      } else {
        out = AppendNumberText(Coordinate(table_.Spawns[k], c - 1), out);
      }
      ends_[c] = out;
    }
    if (raw_) {
      for (std::size_t axis = 0; axis < 3; ++axis) {
        begins_[4 + axis] = out;
        // Turns the coordinate's file offset into a position inside coordinates_, which begins at
        // SpawnTableOffset. subspan then takes that coordinate's 4 bytes.
        const auto at = static_cast<std::size_t>(
            CoordinateOffset(table_, k, axis) - table_.SpawnTableOffset);
        out = AppendHex(coordinates_.subspan(at, 4), out);
        ends_[4 + axis] = out;
      }
    }
  }

  std::size_t size() const { return raw_ ? 7 : 4; }
  // The view points into text_ and stays valid only until the next Make.
  std::string_view Cell(std::size_t c) const {
    return {begins_[c], static_cast<std::size_t>(ends_[c] - begins_[c])};
  }

 private:
  // Two uppercase digits a byte, in file order.
  static char* AppendHex(std::span<const std::uint8_t> bytes, char* out) {
    // Each byte becomes its high nibble and then its low nibble; 0x3C gives "3C".
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const std::uint8_t byte : bytes) {
      *out++ = kDigits[byte >> 4];
      *out++ = kDigits[byte & 0xF];
    }
    return out;
  }

  const tarnwell::SpawnTable& table_;
  bool raw_;
  // From spawn 0's x to the last spawn's z.
  std::span<const std::uint8_t> coordinates_;
  // The buffer holds the index, three numbers of at most kNumberTextSize characters each, and
  // three 8-digit hex cells.
  std::array<char, 24 + 3 * kNumberTextSize + 3 * 8> text_{};
  std::array<const char*, 7> begins_{};
  std::array<const char*, 7> ends_{};
};

// Spaces are written in chunks of at most 32; a count of 70 goes out as 32, 32 and 6.
void Pad(std::size_t count, std::ostream& out) {
  static constexpr std::string_view kSpaces =
      "                                ";
  while (count > 0) {
    const std::size_t part = std::min(count, kSpaces.size());
    out.write(kSpaces.data(), static_cast<std::streamsize>(part));
    count -= part;
  }
}

void Put(std::string_view text, std::ostream& out) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Columns two spaces apart, each as wide as its widest cell. The widths
// are found by making every row once before any is written.
void WriteText(const tarnwell::SpawnTable& table, bool raw, std::ostream& out) {
  Row row(table, raw);
  std::array<std::size_t, 7> widths{};
  // Widths start at the header lengths so the header line fits as well.
  for (std::size_t c = 0; c < row.size(); ++c) widths[c] = kHeader[c].size();
  // This first pass only measures the cells and writes nothing.
  for (std::size_t k = 0; k < table.Spawns.size(); ++k) {
    row.Make(k);
    for (std::size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], row.Cell(c).size());
    }
  }
  const auto write_row = [&](auto cell) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string_view text = cell(c);
      Put(text, out);
      // Every cell except the last is padded to its column width plus two. For a width of 5 and
      // the text "12", that is 5 spaces. Lines get no trailing spaces.
      if (c + 1 < row.size()) Pad(widths[c] - text.size() + 2, out);
    }
    out.put('\n');
  };
  write_row([](std::size_t c) { return kHeader[c]; });
  for (std::size_t k = 0; k < table.Spawns.size() && out; ++k) {
    row.Make(k);
    write_row([&row](std::size_t c) { return row.Cell(c); });
  }
}

// Cells hold only digits, letters, signs and dots, so none of them needs CSV quoting.
void WriteCsv(const tarnwell::SpawnTable& table, bool raw, std::ostream& out) {
  Row row(table, raw);
  const auto write_row = [&](auto cell) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) out.put(',');
      Put(cell(c), out);
    }
    out.put('\n');
  };
  write_row([](std::size_t c) { return kHeader[c]; });
  for (std::size_t k = 0; k < table.Spawns.size() && out; ++k) {
    row.Make(k);
    write_row([&row](std::size_t c) { return row.Cell(c); });
  }
}

// A JSON string: quotes, backslashes and control characters escaped, the
// rest as UTF-8.
void PutJsonString(const QString& text, std::ostream& out) {
  out.put('"');
  // Non-ASCII characters arrive as UTF-8 bytes at or above 0x80 and are passed through unchanged.
  for (const char c : text.toStdString()) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        Put("\\\"", out);
        break;
      case '\\':
        Put("\\\\", out);
        break;
      case '\b':
        Put("\\b", out);
        break;
      case '\f':
        Put("\\f", out);
        break;
      case '\n':
        Put("\\n", out);
        break;
      case '\r':
        Put("\\r", out);
        break;
      case '\t':
        Put("\\t", out);
        break;
      default:
        if (byte < 0x20) {
          static constexpr char kDigits[] = "0123456789abcdef";
          Put("\\u00", out);
          out.put(kDigits[byte >> 4]);
          out.put(kDigits[byte & 0xF]);
        } else {
          out.put(c);
        }
    }
  }
  out.put('"');
}

// The layout and key order that Qt's indented JSON has, which earlier
// versions wrote: keys sorted, four spaces a level. Numbers carry the
// window's digits; what JSON cannot hold (NaN, infinities) goes as the
// window's text in a string.
void WriteJson(const tarnwell::SpawnTable& table, const QString& map_path,
               bool raw, std::ostream& out) {
  // The key order is index, x, x_hex, y, y_hex, z, z_hex, which is the alphabetical order of those
  // keys.
  static constexpr std::array<std::size_t, 7> kSortedWithHex = {0, 1, 4, 2,
                                                                5, 3, 6};
  static constexpr std::array<std::size_t, 4> kSorted = {0, 1, 2, 3};
  Put("{\n    \"map\": ", out);
  PutJsonString(map_path, out);
  Put(",\n    \"spawn_count\": ", out);
  out << table.SpawnCount;
  Put(",\n    \"spawns\": [\n", out);
  Row row(table, raw);
  for (std::size_t k = 0; k < table.Spawns.size() && out; ++k) {
    row.Make(k);
    Put(k == 0 ? "        {\n" : ",\n        {\n", out);
    for (std::size_t i = 0; i < row.size(); ++i) {
      const std::size_t c = raw ? kSortedWithHex[i] : kSorted[i];
      Put("            \"", out);
      Put(kHeader[c], out);
      Put("\": ", out);
      const std::string_view cell = row.Cell(c);
      // The index is always a number. A coordinate is a number only when it is finite, so a NaN x
      // becomes "x": "nan". Hex cells are always quoted.
      const bool is_number =
          c == 0 ||
          (c < 4 && std::isfinite(Coordinate(table.Spawns[k], c - 1)));
      if (!is_number) out.put('"');
      Put(cell, out);
      if (!is_number) out.put('"');
      Put(i + 1 < row.size() ? ",\n" : "\n", out);
    }
    Put("        }", out);
  }
  Put("\n    ]\n}\n", out);
}

}  // namespace

void WriteGeoJson(const tarnwell::SpawnTable& table, std::ostream& out,
                  const std::function<void(std::size_t)>& left_out) {
  Put("{\"type\": \"FeatureCollection\", \"features\": [", out);
  // The first feature written is tracked here, not k == 0, because leading spawns may be skipped.
  bool is_first = true;
  // The buffer holds three float texts and the two ", " separators between them.
  std::array<char, 24 + 3 * kNumberTextSize> text{};
  for (std::size_t k = 0; k < table.Spawns.size() && out; ++k) {
    const tarnwell::SpawnPoint& spawn = table.Spawns[k];
    if (!std::isfinite(spawn.x) || !std::isfinite(spawn.y) ||
        !std::isfinite(spawn.z)) {
      left_out(k);
      continue;
    }
    Put(is_first ? "\n" : ",\n", out);
    is_first = false;
    Put("{\"type\": \"Feature\", \"geometry\": {\"type\": \"Point\", "
        "\"coordinates\": [",
        out);
    char* end = text.data();
    for (std::size_t c = 0; c < 3; ++c) {
      if (c > 0) {
        *end++ = ',';
        *end++ = ' ';
      }
      // The map stores floats: their shortest text reads back as the same.
      end = std::to_chars(end, text.data() + text.size(),
                          static_cast<float>(Coordinate(spawn, c)))
                .ptr;
    }
    Put({text.data(), static_cast<std::size_t>(end - text.data())}, out);
    Put("]}, \"properties\": {\"spawn\": ", out);
    // This is the spawn's own index, so any left-out spawns show up as gaps in the numbers.
    out << k;
    Put("}}", out);
  }
  Put("\n]}\n", out);
}

// Names are compared exactly, so "CSV" is refused.
std::optional<ListFormat> ParseListFormat(const QString& name) {
  if (name == QLatin1String("text")) return ListFormat::kText;
  if (name == QLatin1String("csv")) return ListFormat::kCsv;
  if (name == QLatin1String("json")) return ListFormat::kJson;
  if (name == QLatin1String("geojson")) return ListFormat::kGeoJson;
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
    case ListFormat::kGeoJson:
      // Spawns left out here are not reported, and map_path and raw have no effect on GeoJSON.
      WriteGeoJson(table, out, [](std::size_t) {});
      break;
  }
}

}  // namespace maptool
