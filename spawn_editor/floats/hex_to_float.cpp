#include "spawn_editor/floats/hex_to_float.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "spawn_editor/floats/decimal_text.h"
#include "spawn_editor/floats/digits.h"

namespace tarnwell {
namespace {

// Characters from position `start` (0-based), at most `count`, clipped to
// the text like a substring that may run past the end.
std::string_view Mid(std::string_view text, std::size_t start,
                     std::size_t count) {
  if (start >= text.size()) return {};
  return text.substr(start, count);
}

}  // namespace

double HexToFloat(std::string_view hexText) {
  if (hexText.find_first_not_of('0') == std::string_view::npos) return 0;

  // File order is least significant byte first: put each pair in front of
  // the ones before it.
  std::string ordered;
  for (std::size_t pair = 0; pair < 4; ++pair) {
    ordered.insert(0, Mid(hexText, 2 * pair, 2));
  }
  const std::string bits = HexToBin(ordered);
  const std::string_view all(bits);
  const std::string_view sign_digit = Mid(all, 0, 1);
  const std::string_view exponent_digits = Mid(all, 1, 8);
  const std::string_view fraction_digits = Mid(all, 9, 23);
  const double sign = sign_digit == "0" ? 1.0 : -1.0;

  if (exponent_digits == "11111111") {
    if (fraction_digits.find('1') == std::string_view::npos) {
      return sign * std::numeric_limits<double>::infinity();
    }
    return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
  }
  if (exponent_digits == "00000000") {
    // Zero and the subnormals: no implicit leading 1, the smallest scale.
    const double significand =
        DecimalValue(BinToNumber("0." + std::string(fraction_digits)));
    return std::ldexp(sign * significand, -126);
  }

  const int exponent =
      static_cast<int>(DecimalValue(BinToNumber(exponent_digits))) - 127;
  const double significand =
      DecimalValue(BinToNumber("1." + std::string(fraction_digits)));
  return std::ldexp(sign * significand, exponent);
}

}  // namespace tarnwell
