#pragma once

#include <QByteArrayView>
#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

namespace maptool {

// One row of a CSV file: its cells, and the line it starts on (1 for the
// first line of the file).
struct CsvRow {
  int line = 0;
  std::vector<QString> cells;
};

// A CSV file as spreadsheets write it: the header row first.
struct CsvTable {
  // ',' or ';'. With ';' the numbers use a decimal comma, as spreadsheets
  // write them where that is the custom.
  char separator = ',';
  std::vector<CsvRow> rows;
};

// A file that is no CSV: an open quote never closed, or text after a
// closing quote.
class CsvError : public std::runtime_error {
 public:
  CsvError(int line, const std::string& message)
      : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Reads UTF-8 CSV text (RFC 4180): an optional byte-order mark, lines ended
// by CRLF or LF, cells in double quotes holding separators, line breaks or
// doubled quotes. Blank lines hold no row. The separator is decided from the
// header line alone: ';' when its first separator outside quotes is one,
// ',' otherwise; never from the user's locale, since one file must read the
// same everywhere.
CsvTable ReadCsv(QByteArrayView text);

}  // namespace maptool
