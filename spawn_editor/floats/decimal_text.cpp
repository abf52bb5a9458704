#include "spawn_editor/floats/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "toolkit/runtime_error.h"

namespace tarnwell {

std::string PlainDecimal(double value) {
  if (!std::isfinite(value)) throw toolkit::RuntimeError(toolkit::kErrOverflow);
  if (value == 0) return "0";
  if (value < 0) {
    // Appended rather than prefixed: GCC 12 at -O3 sees a false overlap in
    // the prefixing insert of `"-" + std::string`.
    std::string text(1, '-');
    text += PlainDecimal(-value);
    return text;
  }

  // to_chars rounds correctly; scientific form with 14 decimals gives the 15
  // significant digits and the power of ten, which are then laid out plainly.
  char buffer[40];
  const std::to_chars_result written = std::to_chars(
      buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  const std::string_view sci(buffer,
                             static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t e = sci.find('e');
  std::string digits;
  digits += sci[0];
  digits += sci.substr(2, e - 2);
  int exponent = 0;
  const char* first = sci.data() + e + 1;
  if (*first == '+') ++first;
  std::from_chars(first, sci.data() + sci.size(), exponent);

  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const auto count = static_cast<int>(digits.size());
  if (exponent < 0) {
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') +
           digits;
  }
  if (count <= exponent + 1) {
    return digits +
           std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  }
  const auto point = static_cast<std::size_t>(exponent + 1);
  return digits.substr(0, point) + "." + digits.substr(point);
}

double DecimalValue(std::string_view text) {
  double value = 0;
  const std::from_chars_result result =
      std::from_chars(text.data(), text.data() + text.size(), value);
  // The codec reads back only texts it wrote itself, which are always in
  // range; anything that forms no number counts as 0.
  return result.ec == std::errc() ? value : 0;
}

}  // namespace tarnwell
