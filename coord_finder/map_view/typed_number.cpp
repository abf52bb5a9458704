#include "coord_finder/map_view/typed_number.h"

#include "toolkit/core/typed_number.h"

namespace coord_finder {

TypedNumber ReadTypedNumber(const QString& field, const QString& text,
                            const QLocale& locale) {
  const QString typed = text.trimmed();
  // The reading is the one of every typed box, and so are the words.
  if (const std::optional<double> value =
          toolkit::ReadTypedNumber(typed, locale).value) {
    return {value, {}};
  }
  return {std::nullopt,
          toolkit::TypedNumberRefusal(toolkit::RefusalWords::kQuoted, field,
                                      typed, locale)};
}

}  // namespace coord_finder
