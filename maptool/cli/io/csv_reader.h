#pragma once

#include <QByteArrayView>
#include <QString>
#include <stdexcept>
#include <string>
#include <utility>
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

// A file that is no CSV: an open quote never closed, text after a closing
// quote, or text in UTF-16.
class CsvError : public std::runtime_error {
 public:
  CsvError(int line, const std::string& message, int column = 0,
           QString column_name = {})
      : std::runtime_error(message),
        line_(line),
        column_(column),
        column_name_(std::move(column_name)) {}

  // The line of the trouble; 0 when it concerns the whole file.
  int line() const { return line_; }
  // The cell's column, counted from 1; 0 when no cell is concerned.
  int column() const { return column_; }
  // What the header row calls that column; empty where the trouble is in
  // the header itself or beyond its last column.
  const QString& column_name() const { return column_name_; }

 private:
  int line_;
  int column_ = 0;
  QString column_name_;
};

// Reads UTF-8 CSV text (RFC 4180): an optional byte-order mark, lines ended
// by CRLF or LF, cells in double quotes holding separators, line breaks or
// doubled quotes. Blank lines hold no row, and neither do lines of
// separators alone, which is how spreadsheets save a row they cleared. The
// separator is decided from the header line alone: ';' when its first
// separator outside quotes is one, ',' otherwise; never from the user's
// locale, since one file must read the same everywhere. UTF-16 text (a
// byte-order mark of either order, or NUL bytes) is refused as such.
CsvTable ReadCsv(QByteArrayView text);

}  // namespace maptool
