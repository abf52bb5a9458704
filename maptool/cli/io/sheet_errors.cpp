/*
 * Prints up to kErrorsShown errors and a count of the rest, then throws. With 25 errors that gives
 * 20 lines, "5 more errors not shown", and "nothing written, the sheet has 25 errors".
 */
#include "maptool/cli/io/sheet_errors.h"

namespace maptool {

void SheetErrors::Fail(Console& console) const {
  for (std::size_t i = 0; i < errors_.size() && i < kErrorsShown; ++i) {
    PrintError(console.err, file_, errors_[i].line, errors_[i].reason);
  }
  if (errors_.size() > kErrorsShown) {
    PrintError(console.err, file_,
               std::to_string(errors_.size() - kErrorsShown) +
                   " more errors not shown");
  }
  throw CommandError(file_, "nothing written, " + what_ + " has " +
                                std::to_string(errors_.size()) +
                                (errors_.size() == 1 ? " error" : " errors"));
}

}  // namespace maptool
