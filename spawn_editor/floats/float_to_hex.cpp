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
constexpr int kExponentBias = 127;

constexpr char kInjectionError[] =
    "ERROR Injection With A Value In the Map\r\nWould you like to continue On";
// The question carries the spawn editor's name, whichever program saves.
constexpr char kInjectionTitle[] = "Tarnwick";

// Runs one step of the encoding. A failing step asks the user: Yes goes on
// with whatever the step left (its text stays empty), No abandons.
template <typename Step>
bool Attempt(toolkit::Dialogs& dialogs, Step&& step) {
  try {
    step();
    return true;
  } catch (const std::exception&) {
    return dialogs.MsgBox(kInjectionError, toolkit::kYesNo, kInjectionTitle) ==
           toolkit::kYes;
  }
}

std::string_view Before(std::string_view text, std::size_t point) {
  return text.substr(0, point);
}

std::string_view After(std::string_view text, std::size_t point) {
  return text.substr(point + 1);
}

// Binary digits of a decimal fraction ("0." + `decimals`), four per
// hexadecimal digit, by repeated multiplication by 16 with each product
// written as text and split at its point. Appends to `digits`, so that what
// was made before a failure stays.
void AppendFractionDigits(std::string_view decimals, std::string& digits) {
  double f = DecimalValue("0." + std::string(decimals));
  for (int digit = 0; digit < kMaxFractionHexDigits; ++digit) {
    const std::string product = PlainDecimal(f * 16);
    const std::size_t point = product.find('.');
    if (point == std::string::npos) {
      digits += NumberToBin(std::string_view(product));
      return;
    }
    digits += NumberToBin(Before(product, point));
    f = DecimalValue("0." + std::string(After(product, point)));
  }
}

// Binary digits of a whole number given as decimal text, without leading
// zeros (empty for zero).
std::string SignificantIntegerDigits(std::string_view integer_text) {
  const std::string digits = NumberToBin(integer_text);
  const std::size_t first_one = digits.find('1');
  return first_one == std::string::npos ? std::string()
                                        : digits.substr(first_one);
}

// The power of two of the leading 1 of integer_digits.fraction_digits: what
// scientific notation of that digit string read as a decimal number shows
// as its power of ten.
int LeadingOnePower(const std::string& integer_digits,
                    const std::string& fraction_digits) {
  return integer_digits.empty()
             ? -static_cast<int>(fraction_digits.find('1') + 1)
             : static_cast<int>(integer_digits.size()) - 1;
}

// The 23 stored significand bits: the digits after the leading 1,
// truncated, never rounded.
std::string Mantissa(const std::string& integer_digits,
                     const std::string& fraction_digits) {
  std::string mantissa = integer_digits + fraction_digits;
  mantissa.erase(0, mantissa.find('1') + 1);
  mantissa += std::string(kMantissaDigits + 1, '0');
  mantissa.resize(kMantissaDigits);
  return mantissa;
}

// At most eight hexadecimal digits, one per four bits.
std::string BitsToHex(std::string_view bits) {
  std::string hex;
  for (std::size_t k = 0; k < 8 && 4 * k < bits.size(); ++k) {
    hex += BinToHex(bits.substr(4 * k, 4));
  }
  return hex;
}

}  // namespace

std::optional<std::string> FloatToHex(double value, toolkit::Dialogs& dialogs) {
  const bool is_negative = value < 0;
  const double magnitude = is_negative ? -value : value;

  std::string value_text;
  if (!Attempt(dialogs, [&] { value_text = PlainDecimal(magnitude); })) {
    return std::nullopt;
  }

  std::string integer_text = value_text;
  std::string fraction_digits;
  const std::size_t point = value_text.find('.');
  if (point == std::string::npos) {
    fraction_digits.push_back('0');  // not `= "0"`: GCC 12 -O3 warns falsely
  } else {
    integer_text = Before(value_text, point);
    if (!Attempt(dialogs, [&] {
          AppendFractionDigits(After(value_text, point), fraction_digits);
        })) {
      return std::nullopt;
    }
  }

  std::string integer_digits;
  if (!Attempt(dialogs, [&] {
        integer_digits = SignificantIntegerDigits(integer_text);
      })) {
    return std::nullopt;
  }
  if ((integer_digits + fraction_digits).find('1') == std::string::npos) {
    return "00000000";
  }

  std::string exponent_field;
  if (!Attempt(dialogs, [&] {
        exponent_field = NumberToBin(static_cast<double>(
            LeadingOnePower(integer_digits, fraction_digits) + kExponentBias));
      })) {
    return std::nullopt;
  }

  return BitsToHex((is_negative ? "1" : "0") + exponent_field +
                   Mantissa(integer_digits, fraction_digits));
}

}  // namespace tarnwell
