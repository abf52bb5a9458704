/*
 * Reads an option's value with toolkit::ReadNumber and throws a UsageError that begins with the
 * option's name when the value is no number.
 */
#include "maptool/cli/numbers/numbers.h"

#include <optional>

#include "maptool/cli/io/console.h"
#include "toolkit/core/sheets/sheet_numbers.h"

namespace maptool {

double NumberArgument(const QString& option, const QString& text) {
  const std::optional<double> value = toolkit::ReadNumber(text);
  if (!value) {
    throw UsageError(option.toStdString() + " " +
                     toolkit::NotANumber(text, ','));
  }
  return *value;
}

}  // namespace maptool
