#pragma once

#include <QString>
#include <cstddef>

namespace maptool {

// Room for any text of AppendNumberText.
inline constexpr std::size_t kNumberTextSize = 32;

// A number as the window shows it: 15 significant digits, the last rounded
// half away from zero, no trailing zeros, exponent form ("1e+20", "1e-05")
// only for very large or very small magnitudes; "nan", "inf" and "-inf".
// "." is the decimal point whatever the user's locale. Negative zero is
// "-0", where the window shows "0", so that list keeps it apart from zero.
// Writes the text at `out` and returns where it ends.
char* AppendNumberText(double value, char* out);

// The same as a string.
QString NumberText(double value);

}  // namespace maptool
