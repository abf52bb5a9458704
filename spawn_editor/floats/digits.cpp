/*
 * Converts between hexadecimal digits, binary digit strings and numbers through one pair of
 * tables: kHexDigits gives a character's row, and kGroups gives that row's four binary digits.
 * HexToBin and BinToHex look up in opposite directions. NumberToBin formats the number as
 * uppercase hexadecimal and expands it through HexToBin, so its output length is a multiple of
 * four.
 */
#include "spawn_editor/floats/digits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "spawn_editor/floats/decimal_text.h"
#include "toolkit/runtime_error.h"

namespace tarnwell {
namespace {

// The codec's one digit table; case matters.
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
// Row i holds the four binary digits of i, most significant first, lining up with kHexDigits
// position by position.
constexpr std::array<std::string_view, 16> kGroups = {
    "0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
    "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111"};

constexpr double kLargestWhole = 2147483647.0;

}  // namespace

std::string HexToBin(std::string_view text) {
  std::string binary;
  // Each recognised character adds exactly four digits, so this is an upper bound.
  binary.reserve(text.size() * 4);
  for (const char c : text) {
    // find is case sensitive: 'a' to 'f' give npos and are dropped like any other character.
    const std::size_t row = kHexDigits.find(c);
    if (row != std::string_view::npos) binary += kGroups[row];
  }
  return binary;
}

std::string BinToHex(std::string_view group) {
  for (std::size_t row = 0; row < kGroups.size(); ++row) {
    if (kGroups[row] == group) return std::string(1, kHexDigits[row]);
  }
  return {};
}

std::string BinToNumber(std::string_view text) {
  // With no point, substr(0, npos) takes the whole text and the fraction stays empty.
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos
                                        ? std::string_view{}
                                        : text.substr(point + 1);
  double total = 0;
  // Each integer digit weighs 2 raised to its distance from the last digit.
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (whole[whole.size() - 1 - i] == '1') {
      // For "101", i = 0 and i = 2 match, adding 1 + 4 = 5.
      total += std::ldexp(1.0, static_cast<int>(i));
    }
  }
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    // Fraction digit i weighs 2 to the power -(i+1), so ".01" adds 0.25.
    if (fraction[i] == '1') total += std::ldexp(1.0, -static_cast<int>(i + 1));
  }
  return PlainDecimal(total);
}

std::string NumberToBin(double value) {
  // Written negated so that NaN, for which both comparisons are false, is rejected too.
  if (!(value >= 0 && value <= kLargestWhole)) {
    throw toolkit::RuntimeError(toolkit::kErrOverflow);
  }
  // Whole numbers are all the codec passes; anything else rounds half to
  // even, as the default rounding mode does.
  const auto whole = static_cast<std::uint32_t>(std::nearbyint(value));
  char hex[9];
  const std::to_chars_result written =
      std::to_chars(hex, hex + sizeof hex, whole, 16);
  // to_chars writes lowercase letters and no leading zeros, so 100 gives "64". The lowercase
  // letters are raised below because HexToBin would drop them.
  std::string upper(hex, written.ptr);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return HexToBin(upper);
}

std::string NumberToBin(std::string_view text) {
  // Text that forms no number reads as 0 and gives "0000".
  return NumberToBin(DecimalValue(text));
}

}  // namespace tarnwell
