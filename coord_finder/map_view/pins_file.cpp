/*
 * Reads and writes the pins file kept beside a map view. Writing puts the fixed header first, then
 * for each pin four numbers through MapViewNumberText and the spawn index or an empty cell.
 * Reading goes through the shared CSV reader: FindColumns maps the header's names to cell indexes
 * once, then ReadRow turns each later row into a Pin with those indexes, throwing PinsFileError
 * with the row's line and a column counted from 1. ReadPinsFile only adds the bounded file read
 * and hands its bytes to ReadPinsText.
 */
#include "coord_finder/map_view/pins_file.h"

#include <QFileInfo>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "coord_finder/map_view/view_document.h"
#include "toolkit/core/sheets/csv_reader.h"
#include "toolkit/core/sheets/sheet_numbers.h"

namespace coord_finder {
namespace {

// These index both kNames and the array FindColumns returns, so their order must match kNames; the
// four before kSpawn are the required columns.
constexpr int kPx = 0;
constexpr int kPy = 1;
constexpr int kX = 2;
constexpr int kY = 3;
constexpr int kSpawn = 4;
const std::array<QString, 5> kNames = {
    QStringLiteral("px"), QStringLiteral("py"), QStringLiteral("x"),
    QStringLiteral("y"), QStringLiteral("spawn")};

// A picture's pixels are counted in ints; a place further off than that is
// a slip, and squared in the fit it would overflow into a span of 0.
constexpr double kFarthestPixel = 2147483647;

// Where each of the five columns is in the header; -1 for none.
std::array<int, 5> FindColumns(const toolkit::CsvRow& header) {
  std::array<int, 5> at;
  // Every column starts absent (-1), so a spawn column left out stays -1 and ReadRow skips it.
  at.fill(-1);
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    const QString name = header.cells[c].trimmed();
    // Names are matched after trimming and ignoring case, so " Px " finds px; an empty header cell
    // matches no name and is refused as unknown.
    int known = -1;
    for (std::size_t n = 0; n < kNames.size(); ++n) {
      if (name.compare(kNames[n], Qt::CaseInsensitive) == 0) {
        known = static_cast<int>(n);
      }
    }
    // Errors count columns from 1, while cell indexes count from 0.
    const int column = static_cast<int>(c) + 1;
    if (known < 0) {
      throw PinsFileError(header.line, column, name,
                          "a column a pins file has no use for (the header "
                          "is " +
                              std::string(kPinsHeader) + ")");
    }
    if (at[known] >= 0) {
      throw PinsFileError(header.line, column, name, "a column named twice");
    }
    at[known] = static_cast<int>(c);
  }
  // Only px, py, x and y are required because the loop stops before kSpawn; such an error has
  // column 0 because no single cell is at fault.
  for (std::size_t n = 0; n < kSpawn; ++n) {
    if (at[n] < 0) {
      throw PinsFileError(header.line, 0, {},
                          "the header has no column " +
                              kNames[n].toStdString() + " (it is " +
                              std::string(kPinsHeader) + ")");
    }
  }
  return at;
}

Pin ReadRow(const toolkit::CsvRow& row, const toolkit::CsvRow& header,
            char separator, const std::array<int, 5>& at) {
  // c always comes from FindColumns, so it lies within the header's cells even when the row is
  // shorter.
  const auto error = [&](int c, const std::string& why) {
    return PinsFileError(row.line, c + 1, header.cells[c].trimmed(), why);
  };
  std::array<double, 4> values{};
  for (int n = kPx; n <= kY; ++n) {
    const int c = at[n];
    // A row too short to reach the column, or a blank cell, counts as missing rather than as zero.
    if (c >= static_cast<int>(row.cells.size()) ||
        row.cells[c].trimmed().isEmpty()) {
      throw error(c, "missing");
    }
    QString text = row.cells[c].trimmed();
    std::string why;
    // The separator is the sheet's own, so a ";" sheet may use a decimal comma.
    const std::optional<double> value =
        toolkit::ReadCellNumber(text, separator, why);
    if (!value) throw error(c, why);
    if (!std::isfinite(*value)) throw error(c, "not a finite number");
    // Only the pixel columns are bounded; world X and Y may be any finite number.
    if ((n == kPx || n == kPy) && std::abs(*value) > kFarthestPixel) {
      throw error(c,
                  "lies beyond any picture: a place is in pixels from "
                  "its top-left corner, 2147483647 at most either way");
    }
    values[n] = *value;
  }
  Pin pin{{values[kPx], values[kPy]}, values[kX], values[kY], std::nullopt};
  // The spawn is optional in two ways: the column may be absent (s is -1), or a present cell may
  // be blank, which is how PinsFileText writes typed pins.
  const int s = at[kSpawn];
  if (s >= 0 && s < static_cast<int>(row.cells.size()) &&
      !row.cells[s].trimmed().isEmpty()) {
    const std::optional<std::int64_t> spawn =
        toolkit::ReadIndex(row.cells[s].trimmed());
    // Indexes above the int range are refused even though the pin stores an int64.
    if (!spawn || *spawn > std::numeric_limits<int>::max()) {
      throw error(s, "\"" + row.cells[s].trimmed().toStdString() +
                         "\" is not a spawn number (0, 1, 2 ...)");
    }
    pin.spawn = *spawn;
  }
  // Cells beyond the header pass only while blank, so a trailing comma is accepted; this check
  // runs after the value columns, so a row with both faults reports the value's.
  for (std::size_t c = 0; c < row.cells.size(); ++c) {
    if (c >= header.cells.size() && !row.cells[c].trimmed().isEmpty()) {
      throw PinsFileError(row.line, static_cast<int>(c) + 1, {},
                          "a cell the header has no column for");
    }
  }
  return pin;
}

}  // namespace

QString PinsFilePath(const QString& view_path) {
  const QFileInfo view(view_path);
  // A name with no extension is kept whole; otherwise only the last extension is dropped, so
  // "maps/old.town.xml" gives "maps/old.town.pins.csv".
  const QString base =
      view.suffix().isEmpty() ? view.fileName() : view.completeBaseName();
  // The folder is the path's own prefix up to the file name, with its separators exactly as given.
  const QString folder =
      view_path.left(view_path.size() - view.fileName().size());
  return folder + base + QStringLiteral(".pins.csv");
}

QByteArray PinsFileText(const std::vector<Pin>& pins) {
  QByteArray text = QByteArray(kPinsHeader) + '\n';
  for (const Pin& pin : pins) {
    // Each value is followed by a comma, so every row has five cells and a typed pin ends in an
    // empty spawn cell, which ReadRow reads as no spawn.
    for (const double value : {pin.pixel.x(), pin.pixel.y(), pin.x, pin.y}) {
      text += MapViewNumberText(value).toLatin1() + ',';
    }
    if (pin.spawn) text += QByteArray::number(*pin.spawn);
    text += '\n';
  }
  return text;
}

std::vector<PinRow> ReadPinsText(QByteArrayView text,
                                 std::vector<PinsFileError>* row_errors) {
  const toolkit::CsvTable sheet = toolkit::ReadCsv(text);
  if (sheet.rows.empty()) {
    throw PinsFileError(
        0, 0, {}, "no header row (it is " + std::string(kPinsHeader) + ")");
  }
  const toolkit::CsvRow& header = sheet.rows.front();
  // Header faults are thrown even when row_errors is given, since no row can be read without the
  // columns.
  const std::array<int, 5> at = FindColumns(header);
  std::vector<PinRow> rows;
  for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
    try {
      rows.push_back({ReadRow(sheet.rows[r], header, sheet.separator, at),
                      sheet.rows[r].line});
    } catch (const PinsFileError& e) {
      // Without row_errors the first bad row ends the read; with it, the bad row is left out and
      // the other rows keep their line numbers from the sheet.
      if (row_errors == nullptr) throw;
      row_errors->push_back(e);
    }
  }
  return rows;
}

std::vector<PinRow> ReadPinsFile(const QString& path, QByteArray* bytes,
                                 std::vector<PinsFileError>* row_errors) {
  const toolkit::FileContents read =
      toolkit::ReadSmallFile(path, kPinsReadLimit);
  if (!read.ok()) throw PinsFileError(0, 0, {}, read.failure.toStdString());
  // text views the buffer held by read, which lives until this function returns, so the text is
  // copied and parsed before then.
  const QByteArrayView text = read.View();
  // bytes is filled before parsing, so the caller has them even when ReadPinsText throws.
  if (bytes != nullptr) *bytes = text.toByteArray();
  return ReadPinsText(text, row_errors);
}

}  // namespace coord_finder
