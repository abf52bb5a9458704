#include "coord_finder/map_view/typed_number.h"

#include "toolkit/core/typed_number.h"

namespace coord_finder {

TypedNumber ReadTypedNumber(const QString& field, const QString& text,
                            const QLocale& locale) {
  const QString typed = text.trimmed();
  const QString decimal = locale.decimalPoint();
  const QString group = locale.groupSeparator();
  const QString example =
      QStringLiteral("1234") + decimal + QStringLiteral("5");
  if (typed.isEmpty()) {
    return {std::nullopt, field +
                              QStringLiteral(" is empty: type a number, "
                                             "as in ") +
                              example};
  }
  // The reading is the one of every typed box; only the words are the form's.
  if (const std::optional<double> value =
          toolkit::ReadTypedNumber(typed, locale).value) {
    return {value, {}};
  }
  if (!group.isEmpty() && group != decimal && typed.contains(group)) {
    return {std::nullopt,
            QStringLiteral("%1 \"%2\" has a digit group separator (\"%3\"): "
                           "type the number without it, as in %4")
                .arg(field, typed, group, example)};
  }
  return {std::nullopt,
          QStringLiteral("%1 \"%2\" is not a number: use \"%3\" as the "
                         "decimal separator, as in %4")
              .arg(field, typed, decimal, example)};
}

}  // namespace coord_finder
