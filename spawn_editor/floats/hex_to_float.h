#pragma once

#include <string_view>

namespace tarnwell {

// Eight hexadecimal digits of a float's bytes in file order (least
// significant byte first) to its value. The significand is rounded to 15
// significant digits; zero, subnormal, infinite and NaN patterns decode as
// IEEE 754 says.
double HexToFloat(std::string_view hexText);

}  // namespace tarnwell
