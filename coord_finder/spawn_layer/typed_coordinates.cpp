/*
 * Reads the text of a form's boxes as numbers typed in a locale, and turns text that is no number,
 * or no value the map can hold, into a message that names the box. ReadTypedValue accepts any
 * finite number. ReadTypedCoordinate narrows that to what IsStorableCoordinate allows.
 * ReadTypedCoordinates reads the X, Y and Z boxes in that order, reads only those whose text
 * changed, and stops at the first refusal.
 */
#include "coord_finder/spawn_layer/typed_coordinates.h"

#include <cmath>

#include "toolkit/core/typed_number.h"

namespace coord_finder {
namespace {

constexpr const char* kLabels[] = {"X", "Y", "Z"};

// Index 0 gives x and 1 gives y; every other index gives z.
double& Axis(tarnwell::SpawnPoint& point, std::size_t c) {
  return c == 0 ? point.x : c == 1 ? point.y : point.z;
}

}  // namespace

bool IsStorableCoordinate(double value) {
  // Comparing against the limit plus one keeps the whole part within the limit: 2147483647.9
  // passes, while 2147483648 and -2147483648 fail. The isfinite test rejects inf and NaN first.
  return std::isfinite(value) && std::abs(value) < kLargestWholeCoordinate + 1;
}

std::string WhyNotStorable(const QString& text, double value) {
  if (IsStorableCoordinate(value)) return {};
  // NaN is tested first because NaN > 0 is false, so it would otherwise be called "too small";
  // +inf is "too large" and -inf is "too small".
  const char* what = std::isnan(value) ? "is not a number"
                     : value > 0       ? "is too large"
                                       : "is too small";
  return text.toStdString() + " " + what +
         ": a spawn coordinate must lie within \u00b12147483647";
}

TypedValue ReadTypedValue(const QString& label, const QString& typed,
                          const QLocale& locale) {
  const std::string box = label.toStdString() + ": ";
  const QString text = typed.trimmed();
  const toolkit::TypedNumber number = toolkit::ReadTypedNumber(text, locale);
  if (text.isEmpty() || !number.is_notation) {
    return {std::nullopt,
            toolkit::TypedNumberRefusal(toolkit::RefusalWords::kLabelled, label,
                                        text, locale)
                .toStdString()};
  }
  // The text was in the notation but gave no double; a negative exponent marks an underflow, and
  // any other case is an overflow.
  if (!number.value) {
    // In the notation, yet beyond a double: far too large, or too near zero
    // to tell from it.
    const bool is_tiny =
        number.plain.contains(QStringLiteral("e-"), Qt::CaseInsensitive);
    if (is_tiny) {
      return {std::nullopt,
              box + text.toStdString() +
                  " is too near zero: type 0, or a value the map holds."};
    }
    // The sign of the typed text picks +inf or -inf, so WhyNotStorable says "too large" or "too
    // small" to match it.
    const double huge = number.plain.startsWith(u'-') ? -HUGE_VAL : HUGE_VAL;
    return {std::nullopt, box + WhyNotStorable(text, huge) + "."};
  }
  return {number.value, {}};
}

TypedValue ReadTypedCoordinate(const QString& label, const QString& typed,
                               const QLocale& locale) {
  TypedValue read = ReadTypedValue(label, typed, locale);
  // A finite value can still be out of range: "3e9" reads as 3000000000 and is refused as "X: 3e9
  // is too large: …".
  if (read.value && !IsStorableCoordinate(*read.value)) {
    read.refusal = label.toStdString() + ": " +
                   WhyNotStorable(typed.trimmed(), *read.value) + ".";
    read.value.reset();
  }
  return read;
}

TypedCoordinates ReadTypedCoordinates(const tarnwell::SpawnPoint& now,
                                      const std::array<QString, 3>& shown,
                                      const std::array<QString, 3>& typed,
                                      const QLocale& locale) {
  tarnwell::SpawnPoint next = now;
  for (std::size_t c = 0; c < typed.size(); ++c) {
    // Unchanged text keeps the exact value from `now`, so a value the box shows rounded is not
    // read back altered.
    if (typed[c] == shown[c]) continue;
    const TypedValue read =
        ReadTypedCoordinate(QString::fromLatin1(kLabels[c]), typed[c], locale);
    // The first refused box refuses the whole point, and the boxes after it are not read.
    if (!read.value) return {std::nullopt, read.refusal};
    Axis(next, c) = *read.value;
  }
  return {next, {}};
}

}  // namespace coord_finder
