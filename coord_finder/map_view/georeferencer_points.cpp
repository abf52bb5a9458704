/*
 * Reads and writes a GIS georeferencer's points file. ReadPointsText looks at the first line,
 * after any byte order mark, and sends the text either to this file's reader or to ReadPinsText.
 * The georeferencer reader takes out a "#CRS:" line, parses the rest as CSV and maps each header
 * cell to a Column. It then turns each enabled row into a Pin, throwing on the first bad row or
 * collecting bad rows in `row_errors`. GeoreferencerText goes the other way, negating the picture
 * row back into sourceY.
 */
#include "coord_finder/map_view/georeferencer_points.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "coord_finder/map_view/view_document.h"
#include "toolkit/core/read_file.h"
#include "toolkit/core/sheets/csv_reader.h"
#include "toolkit/core/sheets/sheet_numbers.h"

namespace coord_finder {
namespace {

// The UTF-8 byte order mark is three bytes long, which is why it is taken off with sliced(3) and
// remove(0, 3).
constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

// The first four values index `values` and `kRequired` in the same order, and kEnable is the fifth
// slot of `seen`. kUnused marks dX, dY and residual, whose cells are never read.
enum Column { kMapX, kMapY, kSourceX, kSourceY, kEnable, kUnused };
const std::array<QString, 4> kRequired = {
    QStringLiteral("mapX"), QStringLiteral("mapY"), QStringLiteral("sourceX"),
    QStringLiteral("sourceY")};

// A trailing "\r" stays on the line; the mapX test trims it away, and the "#CRS:" test only looks
// at the start.
QByteArrayView FirstLine(QByteArrayView text) {
  if (text.startsWith(kByteOrderMark)) text = text.sliced(3);
  const qsizetype end = text.indexOf('\n');
  return end < 0 ? text : text.first(end);
}

// The mapX test ignores case, so a header "MAPX,..." also picks the georeferencer reader.
bool IsGeoreferencers(QByteArrayView text) {
  const QByteArrayView first = FirstLine(text);
  return first.startsWith("#CRS:") ||
         QString::fromUtf8(first).trimmed().startsWith(QStringLiteral("mapX"),
                                                       Qt::CaseInsensitive);
}

// What each cell of the header is; throws for a column without a use.
std::vector<Column> ReadHeader(const toolkit::CsvRow& header) {
  std::vector<Column> columns;
  std::array<bool, 5> seen{};
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    const QString name = header.cells[c].trimmed();
    const auto is = [&](const char* known) {
      return name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
    };
    Column column = kUnused;
    for (int n = kMapX; n <= kSourceY; ++n) {
      if (name.compare(kRequired[n], Qt::CaseInsensitive) == 0) {
        column = static_cast<Column>(n);
      }
    }
    if (is("enable")) column = kEnable;
    const int at = static_cast<int>(c) + 1;
    // dX, dY and residual are accepted and skipped, since GeoreferencerText writes them. Any other
    // unknown name throws, with its column counted from 1.
    if (column == kUnused && !is("dX") && !is("dY") && !is("residual")) {
      throw PinsFileError(header.line, at, name,
                          "a column a points file has no use for (the "
                          "header is " +
                              std::string(kGeoreferencerHeader) + ")");
    }
    // A known column given twice throws. A repeated dX, dY or residual passes, because kUnused is
    // never marked in `seen`.
    if (column != kUnused && seen[column]) {
      throw PinsFileError(header.line, at, name, "a column named twice");
    }
    if (column != kUnused) seen[column] = true;
    columns.push_back(column);
  }
  // Only the four coordinate columns are required. With no enable column, every row counts as
  // enabled.
  for (int n = kMapX; n <= kSourceY; ++n) {
    if (!seen[n]) {
      throw PinsFileError(header.line, 0, {},
                          "the header has no column " +
                              kRequired[n].toStdString() + " (it is " +
                              std::string(kGeoreferencerHeader) + ")");
    }
  }
  return columns;
}

// The pin of one row; empty for a row that is not enabled.
std::optional<Pin> ReadRow(const toolkit::CsvRow& row,
                           const toolkit::CsvRow& header, char separator,
                           const std::vector<Column>& columns) {
  std::array<double, 4> values{};
  bool is_enabled = true;
  for (std::size_t c = 0; c < row.cells.size(); ++c) {
    const int at = static_cast<int>(c) + 1;
    // Cells past the header's last column are allowed only when blank, as a trailing comma leaves
    // them.
    if (c >= columns.size()) {
      if (row.cells[c].trimmed().isEmpty()) continue;
      throw PinsFileError(row.line, at, {},
                          "a cell the header has no column for");
    }
  }
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c] == kUnused) continue;
    const int at = static_cast<int>(c) + 1;
    const QString name = header.cells[c].trimmed();
    // A row shorter than the header gives empty cells: a coordinate then throws "missing", and
    // enable throws because "" is neither 1 nor 0.
    QString text = c < row.cells.size() ? row.cells[c].trimmed() : QString();
    if (columns[c] == kEnable) {
      if (text == QLatin1String("0")) is_enabled = false;
      if (text != QLatin1String("0") && text != QLatin1String("1")) {
        throw PinsFileError(row.line, at, name,
                            "\"" + text.toStdString() + "\" is not 1 or 0");
      }
      continue;
    }
    // A row with enable 0 is still checked in every column, so a bad number in it throws even
    // though the row is dropped.
    if (text.isEmpty()) throw PinsFileError(row.line, at, name, "missing");
    std::string why;
    const std::optional<double> value =
        toolkit::ReadCellNumber(text, separator, why);
    // ReadCellNumber leaves its reason in `why`, and that reason becomes the error text.
    if (!value) throw PinsFileError(row.line, at, name, why);
    if (!std::isfinite(*value)) {
      throw PinsFileError(row.line, at, name, "not a finite number");
    }
    values[columns[c]] = *value;
  }
  // A "+ 0.0" turns -0 into 0. Example: sourceY -250 gives picture row 250, and mapX and mapY
  // become the pin's world x and y.
  if (!is_enabled) return std::nullopt;
  // The georeferencer counts rows upwards from the top edge.
  return Pin{{values[kSourceX], -values[kSourceY] + 0.0},
             values[kMapX],
             values[kMapY],
             std::nullopt};
}

std::vector<PinRow> ReadGeoreferencers(QByteArrayView text,
                                       std::vector<PinsFileError>* row_errors) {
  // The "#CRS:" line is no CSV: it goes, and its line break stays, so that
  // the lines keep their numbers.
  QByteArray sheet = text.toByteArray();
  if (sheet.startsWith(kByteOrderMark)) sheet.remove(0, 3);
  if (sheet.startsWith("#CRS:")) {
    const qsizetype end = sheet.indexOf('\n');
    sheet.remove(0, end < 0 ? sheet.size() : end);
  }
  const toolkit::CsvTable table = toolkit::ReadCsv(sheet);
  if (table.rows.empty()) {
    throw PinsFileError(
        0, 0, {},
        "no header row (it is " + std::string(kGeoreferencerHeader) + ")");
  }
  const toolkit::CsvRow& header = table.rows.front();
  // Header errors always throw; only row errors can be collected.
  const std::vector<Column> columns = ReadHeader(header);
  std::vector<PinRow> rows;
  // Row 0 is the header, so pins start at row 1.
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    try {
      const std::optional<Pin> pin =
          ReadRow(table.rows[r], header, table.separator, columns);
      if (pin) rows.push_back({*pin, table.rows[r].line});
    } catch (const PinsFileError& e) {
      // As a pins file's: every bad row is named, where the caller asks.
      if (row_errors == nullptr) throw;
      row_errors->push_back(e);
    }
  }
  return rows;
}

QByteArray Digits(double value) { return FullDigitsText(value).toLatin1(); }

}  // namespace

std::vector<PinRow> ReadPointsText(QByteArrayView text,
                                   std::vector<PinsFileError>* row_errors) {
  return IsGeoreferencers(text) ? ReadGeoreferencers(text, row_errors)
                                : ReadPinsText(text, row_errors);
}

std::vector<PinRow> ReadPointsFile(const QString& path,
                                   std::vector<PinsFileError>* row_errors) {
  const toolkit::FileContents read =
      toolkit::ReadSmallFile(path, kPinsReadLimit);
  // A failed read is reported with line and column 0 and the reader's own failure text.
  if (!read.ok()) throw PinsFileError(0, 0, {}, read.failure.toStdString());
  return ReadPointsText(read.View(), row_errors);
}

QByteArray GeoreferencerText(const std::vector<Pin>& pins, const PinsFit& fit) {
  QByteArray text = QByteArray(kGeoreferencerHeader) + '\n';
  // Residuals are written only when the fit has exactly one per pin; otherwise the cells are left
  // empty.
  const bool has_residuals =
      fit.usable() && fit.residuals.size() == pins.size();
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const Pin& pin = pins[i];
    text += Digits(pin.x) + ',' + Digits(pin.y) + ',' + Digits(pin.pixel.x()) +
            ',' + Digits(-pin.pixel.y() + 0.0) + ",1,";
    if (has_residuals) {
      const Residual& r = fit.residuals[i];
      text += Digits(r.dx_pixels) + ',' + Digits(r.dy_pixels) + ',' +
              Digits(r.pixels);
    } else {
      // After ",1," this makes the row end "1,,,", which is three empty cells for dX, dY and
      // residual.
      text += ",,";
    }
    text += '\n';
  }
  return text;
}

}  // namespace coord_finder
