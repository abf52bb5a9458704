#include "coord_finder/map_view/numbers.h"

#include "toolkit/core/conversions.h"
#include "toolkit/core/plain_number.h"
#include "toolkit/runtime_error.h"

namespace coord_finder {

std::optional<double> ReadMapViewNumber(const QString& text,
                                        const QLocale& locale) {
  const QString trimmed = text.trimmed();
  // Text in the file's notation never reaches the locale, where "1.000"
  // could be a thousand; a value out of range there is simply no number.
  if (toolkit::IsPlainNumber(trimmed)) return toolkit::ReadPlainNumber(trimmed);
  if (!toolkit::IsNumeric(trimmed, locale)) return std::nullopt;
  return toolkit::TextToDouble(trimmed, locale);
}

double MapViewNumber(const QString& text, const QLocale& locale) {
  const std::optional<double> value = ReadMapViewNumber(text, locale);
  if (!value) throw toolkit::RuntimeError(toolkit::kErrTypeMismatch);
  return *value;
}

}  // namespace coord_finder
