#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "maptool/cli/io/console.h"

namespace maptool {

// Past this many, the errors of a file are counted, not listed: a file in
// the wrong form would otherwise give one line per cell.
inline constexpr std::size_t kErrorsShown = 20;

// The errors of one file of rows (a sheet, a pins file), each
// "FILE:LINE: reason", gathered so that all are shown at once.
class SheetErrors {
 public:
  // `file` as messages name it; `what` as the last line calls the file
  // ("the sheet").
  SheetErrors(QString file, std::string what)
      : file_(std::move(file)), what_(std::move(what)) {}

  void Add(int line, const QString& column, const std::string& reason) {
    Add(line, "column " + column.toStdString() + ": " + reason);
  }
  void Add(int line, const std::string& reason) {
    errors_.push_back({line, reason});
  }

  bool empty() const { return errors_.empty(); }

  // Shows them, the first kErrorsShown, and fails: nothing is written when
  // any row is bad.
  [[noreturn]] void Fail(Console& console) const;

 private:
  struct Error {
    int line;
    std::string reason;
  };

  QString file_;
  std::string what_;
  std::vector<Error> errors_;
};

}  // namespace maptool
