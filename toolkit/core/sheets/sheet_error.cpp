/*
 * Builds the location text of a SheetError from its line, column and header name, leaving out each
 * part that is zero or empty.
 */
#include "toolkit/core/sheets/sheet_error.h"

namespace toolkit {

std::string SheetError::Column() const {
  if (column_ <= 0) return {};
  std::string column = "column " + std::to_string(column_);
  if (!column_name_.isEmpty()) {
    column += " (" + column_name_.toStdString() + ")";
  }
  return column;
}

std::string SheetError::Where() const {
  std::string where;
  if (line_ > 0) where = "line " + std::to_string(line_);
  if (column_ > 0) where += (where.empty() ? "" : ", ") + Column();
  // With neither a line nor a column, as for a UTF-16 file, only the message remains.
  return where.empty() ? std::string(what()) : where + ": " + what();
}

}  // namespace toolkit
