#pragma once

#include <QByteArrayView>
#include <QString>
#include <vector>

#include "toolkit/core/sheets/sheet_error.h"

namespace toolkit {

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

// Reads UTF-8 CSV text (RFC 4180): an optional byte-order mark, lines ended
// by CRLF or LF, cells in double quotes holding separators, line breaks or
// doubled quotes. Blank lines hold no row, and neither do lines of
// separators alone, which is how spreadsheets save a row they cleared. The
// separator is decided from the header line alone: ';' when its first
// separator outside quotes is one, ',' otherwise; never from the user's
// locale, since one file must read the same everywhere. UTF-16 text (a
// byte-order mark of either order, or NUL bytes) is refused as such, line
// 0. Throws SheetError: an open quote never closed or text after a closing
// quote is named by its line and column, and what the header calls it.
CsvTable ReadCsv(QByteArrayView text);

}  // namespace toolkit
