#pragma once

#include <QString>
#include <stdexcept>
#include <string>
#include <utility>

namespace toolkit {

// A sheet (a CSV file, a pins or points file) that cannot be read, or one
// of its rows: the line (0 for the whole file) and the column (from 1; 0
// for none) of the trouble, and what the header calls that column (empty
// where the trouble is in the header itself or beyond its last column).
// Every reader of rows throws this one type, so a bad row is named one way.
class SheetError : public std::runtime_error {
 public:
  SheetError(int line, int column, QString column_name,
             const std::string& message)
      : std::runtime_error(message),
        line_(line),
        column_(column),
        column_name_(std::move(column_name)) {}

  int line() const { return line_; }
  int column() const { return column_; }
  const QString& column_name() const { return column_name_; }
  // "column 2 (py)", or "column 2" where the header has no name for it;
  // empty when no cell is concerned.
  std::string Column() const;
  // "line 3, column 2 (py): <what>", or as much of it as is known.
  std::string Where() const;

 private:
  int line_;
  int column_;
  QString column_name_;
};

}  // namespace toolkit
