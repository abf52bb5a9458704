#include "spawn_editor/floats/float_to_hex.h"

#include <cstddef>
#include <exception>
#include <string_view>

#include "spawn_editor/floats/decimal_text.h"
#include "spawn_editor/floats/digits.h"

namespace tarnwell {
namespace {

constexpr int kMaxFractionHexDigits = 8;
constexpr int kMantissaDigits = 23;

constexpr char kInjectionError[] =
    "ERROR Injection With A Value In the Map\r\nWould you like to continue On";
constexpr char kTitle[] = "Tarnwick";

// Runs one step of the encoding. A failing step asks the user: Yes goes on
// with whatever the step left (its text stays empty), No abandons.
template <typename Step>
bool Attempt(toolkit::Dialogs& dialogs, Step&& step) {
  try {
    step();
    return true;
  } catch (const std::exception&) {
    return dialogs.MsgBox(kInjectionError, toolkit::kYesNo, kTitle) ==
           toolkit::kYes;
  }
}

std::string_view Before(std::string_view text, std::size_t point) {
  return text.substr(0, point);
}

std::string_view After(std::string_view text, std::size_t point) {
  return text.substr(point + 1);
}

}  // namespace

std::optional<std::string> FloatToHex(double value, toolkit::Dialogs& dialogs) {
  const bool is_negative = value < 0;
  const std::string sign_digit = is_negative ? "1" : "0";
  const double magnitude = is_negative ? -value : value;

  std::string value_text;
  if (!Attempt(dialogs, [&] { value_text = PlainDecimal(magnitude); })) {
    return std::nullopt;
  }

  std::string integer_part;
  std::string fraction_digits;
  const std::size_t point = value_text.find('.');
  if (point == std::string::npos) {
    integer_part = value_text;
    fraction_digits.push_back('0');  // not `= "0"`: GCC 12 -O3 warns falsely
  } else {
    integer_part = Before(value_text, point);
    // Hexadecimal digits of the fraction by repeated multiplication by 16,
    // each product written as text and split at its point.
    const bool is_abandoned = !Attempt(dialogs, [&] {
      double f = DecimalValue("0." + std::string(After(value_text, point)));
      for (int digit = 0; digit < kMaxFractionHexDigits; ++digit) {
        const std::string product = PlainDecimal(f * 16);
        const std::size_t product_point = product.find('.');
        if (product_point == std::string::npos) {
          fraction_digits += NumberToBin(std::string_view(product));
          break;
        }
        fraction_digits += NumberToBin(Before(product, product_point));
        f = DecimalValue("0." + std::string(After(product, product_point)));
      }
    });
    if (is_abandoned) return std::nullopt;
  }

  std::string integer_digits;
  if (!Attempt(dialogs, [&] {
        const std::string digits = NumberToBin(std::string_view(integer_part));
        const std::size_t first_one = digits.find('1');
        if (first_one != std::string::npos) {
          integer_digits = digits.substr(first_one);
        }
      })) {
    return std::nullopt;
  }

  const std::string digit_string = integer_digits + "." + fraction_digits;
  if (digit_string.find('1') == std::string::npos) return "00000000";

  // The power of two of the leading 1: what scientific notation of the
  // digit string read as a decimal number shows as its power of ten.
  const int exponent = integer_digits.empty()
                           ? -static_cast<int>(fraction_digits.find('1') + 1)
                           : static_cast<int>(integer_digits.size()) - 1;
  std::string exponent_field;
  if (!Attempt(dialogs,
               [&] { exponent_field = NumberToBin(exponent + 127.0); })) {
    return std::nullopt;
  }

  // Truncated, never rounded: digits after the 23rd are dropped.
  std::string mantissa = integer_digits + fraction_digits;
  mantissa.erase(0, mantissa.find('1') + 1);
  mantissa += std::string(24, '0');
  mantissa.resize(kMantissaDigits);

  const std::string bits = sign_digit + exponent_field + mantissa;
  std::string result;
  for (std::size_t k = 0; k < 8 && 4 * k < bits.size(); ++k) {
    result += BinToHex(std::string_view(bits).substr(4 * k, 4));
  }
  return result;
}

}  // namespace tarnwell
