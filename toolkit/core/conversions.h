#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>

namespace toolkit {

// Conversions between what the user types or reads and numbers, in the
// user's own locale (decimal comma where that is the custom).

// Text to double, as QLocale reads it or else as a typed number
// (ReadTypedNumber), so every number NumberToText writes reads back. Throws
// RuntimeError 13 (type mismatch) for text that is no number, the empty text
// included.
double TextToDouble(const QString& text,
                    const QLocale& locale = QLocale::system());

// Text to a 16-bit integer, a fraction rounded to the nearest integer and a
// half to the even one. Throws RuntimeError 13 for text that is no number and
// 6 (overflow) outside -32768 ... 32767.
std::int16_t TextToInt16(const QString& text,
                         const QLocale& locale = QLocale::system());

// Whether TextToDouble would accept the text.
bool IsNumeric(const QString& text, const QLocale& locale = QLocale::system());

// At most 15 significant digits, no trailing zeros, no digit grouping, the
// locale's decimal separator; exponent form only for very large or very
// small magnitudes.
QString NumberToText(double value, const QLocale& locale = QLocale::system());

}  // namespace toolkit
