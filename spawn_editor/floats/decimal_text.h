#pragma once

#include <string>
#include <string_view>

// Decimal text as the float codec writes and reads it: "." as the point
// whatever the user's locale, at most 15 significant digits.
namespace tarnwell {

// The value rounded to 15 significant digits in plain notation: no exponent,
// no trailing zeros, no point for a whole number, "0" before the point below
// 1. Throws toolkit::RuntimeError(kErrOverflow) for infinities and NaN.
std::string PlainDecimal(double value);

// Reads text from its start as far as it forms a decimal number; 0 when it
// forms none.
double DecimalValue(std::string_view text);

}  // namespace tarnwell
