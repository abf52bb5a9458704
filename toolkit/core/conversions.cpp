#include "toolkit/core/conversions.h"

#include <cmath>
#include <optional>

#include "toolkit/core/typed_number.h"
#include "toolkit/runtime_error.h"

namespace toolkit {
namespace {

bool Parse(const QString& text, const QLocale& locale, double* value) {
  bool ok = false;
  *value = locale.toDouble(text.trimmed(), &ok);
  if (!ok) {
    // Qt refuses some numbers it writes itself: a sign of more than one
    // character ("\u061C-" in Arabic), an exponent such as "\u00D710^".
    // The typed-number reader takes every one.
    const std::optional<double> typed = ReadTypedNumber(text, locale).value;
    if (!typed) return false;
    *value = *typed;
  }
  return std::isfinite(*value);
}

}  // namespace

double TextToDouble(const QString& text, const QLocale& locale) {
  double value = 0;
  if (!Parse(text, locale, &value)) throw RuntimeError(kErrTypeMismatch);
  return value;
}

std::int16_t TextToInt16(const QString& text, const QLocale& locale) {
  // nearbyint rounds half to even in the default rounding mode.
  const double rounded = std::nearbyint(TextToDouble(text, locale));
  if (rounded < -32768.0 || rounded > 32767.0) throw RuntimeError(kErrOverflow);
  return static_cast<std::int16_t>(rounded);
}

bool IsNumeric(const QString& text, const QLocale& locale) {
  double value = 0;
  return Parse(text, locale, &value);
}

QString NumberToText(double value, const QLocale& locale) {
  QLocale plain = locale;
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  return plain.toString(value, 'g', 15);
}

}  // namespace toolkit
