#include "toolkit/core/sheets/sheet_error.h"

namespace toolkit {

std::string SheetError::Where() const {
  std::string where;
  if (line_ > 0) where = "line " + std::to_string(line_);
  if (column_ > 0) {
    where += (where.empty() ? "" : ", ") + std::string("column ") +
             std::to_string(column_);
    if (!column_name_.isEmpty()) {
      where += " (" + column_name_.toStdString() + ")";
    }
  }
  return where.empty() ? std::string(what()) : where + ": " + what();
}

}  // namespace toolkit
