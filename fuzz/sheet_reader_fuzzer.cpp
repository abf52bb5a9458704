// Feeds arbitrary bytes to apply's sheet reader and reads every cell as
// apply reads a coordinate: the sheet is refused with a SheetError on a line
// of the text (on none for UTF-16, which only text with a NUL byte or a
// UTF-16 byte-order mark is taken for), or gives a "," or ";" sheet whose
// rows start on lines that only grow, each with a cell; a byte-order mark
// changes nothing; a cell's number under ";" is the same as with its decimal
// comma written as a point. Never a crash, a hang or any other exception.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "toolkit/core/sheets/csv_reader.h"
#include "toolkit/core/sheets/sheet_numbers.h"

namespace {

constexpr QByteArrayView kByteOrderMark = "\xEF\xBB\xBF";

// The sheet, or the line of its error.
std::variant<toolkit::CsvTable, int> Read(QByteArrayView bytes) {
  try {
    return toolkit::ReadCsv(bytes);
  } catch (const toolkit::SheetError& e) {
    return e.line();
  }
}

bool SameNumber(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) ||
         (a == b && std::signbit(a) == std::signbit(b));
}

// How many lines the text has, counting CRLF, LF and a lone CR as one end.
int LineCount(QByteArrayView bytes) {
  int lines = 1;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' ||
        (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
      ++lines;
    }
  }
  return lines;
}

void CheckCell(const QString& cell, char separator) {
  QString text = cell.trimmed();
  std::string why;
  const std::optional<double> value =
      toolkit::ReadCellNumber(text, separator, why);
  if (value.has_value() == !why.empty()) __builtin_trap();
  if (!value || separator != ';') return;
  QString pointed = cell.trimmed();
  pointed.replace(u',', u'.');
  const std::optional<double> same = toolkit::ReadNumber(pointed);
  if (!same || !SameNumber(*same, *value) || text != pointed) {
    __builtin_trap();
  }
}

void Check(QByteArrayView bytes) {
  const auto read = Read(bytes);
  const int lines = LineCount(bytes);
  if (const int* line = std::get_if<int>(&read)) {
    QByteArrayView text = bytes;
    if (text.startsWith(kByteOrderMark)) {
      text = text.sliced(kByteOrderMark.size());
    }
    const bool utf16 = text.contains('\0') || text.startsWith("\xFF\xFE") ||
                       text.startsWith("\xFE\xFF");
    if (*line < 0 || *line > lines || (*line == 0) != utf16) __builtin_trap();
    return;
  }
  const toolkit::CsvTable& table = std::get<toolkit::CsvTable>(read);
  if (table.separator != ',' && table.separator != ';') __builtin_trap();
  int last = 0;
  for (const toolkit::CsvRow& row : table.rows) {
    if (row.line <= last || row.line > lines || row.cells.empty()) {
      __builtin_trap();
    }
    last = row.line;
    for (const QString& cell : row.cells) CheckCell(cell, table.separator);
  }
}

bool SameRead(const std::variant<toolkit::CsvTable, int>& a,
              const std::variant<toolkit::CsvTable, int>& b) {
  if (a.index() != b.index()) return false;
  if (const int* line = std::get_if<int>(&a)) return *line == std::get<int>(b);
  const auto& x = std::get<toolkit::CsvTable>(a);
  const auto& y = std::get<toolkit::CsvTable>(b);
  if (x.separator != y.separator || x.rows.size() != y.rows.size()) {
    return false;
  }
  for (std::size_t r = 0; r < x.rows.size(); ++r) {
    if (x.rows[r].line != y.rows[r].line ||
        x.rows[r].cells != y.rows[r].cells) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const QByteArrayView bytes(data, static_cast<qsizetype>(size));
  Check(bytes);
  if (!bytes.startsWith(kByteOrderMark)) {
    QByteArray marked = kByteOrderMark.toByteArray();
    marked.append(bytes);
    if (!SameRead(Read(bytes), Read(marked))) __builtin_trap();
  }
  return 0;
}
