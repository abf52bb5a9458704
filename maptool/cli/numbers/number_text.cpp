#include "maptool/cli/numbers/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace maptool {
namespace {

constexpr int kShownDigits = 15;
// Digits read beyond the shown ones to round them; only a tail of exactly
// "500000" leaves the rounding open.
constexpr int kGuardDigits = 6;
constexpr int kReadDigits = kShownDigits + kGuardDigits;
// More than the 767 significant digits of the longest exact expansion of a
// double.
constexpr int kMostExactDigits = 800;

// "d.ddd...e-308": the digits and at most eight more characters.
using ScientificText = std::array<char, kMostExactDigits + 8>;

char* Copy(const char* text, char* out) {
  const std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return out + length;
}

// `magnitude` (finite, > 0) in scientific notation with `digits` significant
// digits, rounded by to_chars; returns the text's end.
char* Scientific(double magnitude, int digits, ScientificText& text) {
  return std::to_chars(text.data(), text.data() + text.size(), magnitude,
                       std::chars_format::scientific, digits - 1)
      .ptr;
}

// Significant digit k (0 first) of Scientific's text.
char DigitAt(const ScientificText& text, int k) {
  return text[static_cast<std::size_t>(k == 0 ? 0 : k + 1)];
}

// How many significant digits the exact decimal expansion of `magnitude`
// (finite, > 0) takes, given the decimal exponent of its first digit. As
// m * 2^e with m odd it is a whole number when e >= 0, and otherwise its
// last digit, never 0, stands at 10^e.
int ExactDigits(double magnitude, int exponent) {
  int binary_exponent = 0;
  const double fraction = std::frexp(magnitude, &binary_exponent);
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  binary_exponent += std::countr_zero(significand) - 53;
  return binary_exponent >= 0 ? exponent + 1 : exponent + 1 - binary_exponent;
}

// Whether the digits after the 15th make at least half a unit of the 15th:
// the window rounds a half up, where to_chars would round it to even.
bool RoundsUp(double magnitude, int exponent, const ScientificText& read) {
  std::array<char, kGuardDigits> guard{};
  for (int k = 0; k < kGuardDigits; ++k) {
    guard[static_cast<std::size_t>(k)] = DigitAt(read, kShownDigits + k);
  }
  const int order = std::memcmp(guard.data(), "500000", kGuardDigits);
  if (order != 0) return order > 0;
  const int exact_digits = ExactDigits(magnitude, exponent);
  // Read whole, the digits are exactly a half.
  if (exact_digits <= kReadDigits) return true;
  // Rounded to "500000" from either side: the exact digits tell.
  ScientificText exact;
  Scientific(magnitude, std::min(exact_digits, kMostExactDigits), exact);
  return DigitAt(exact, kShownDigits) >= '5';
}

}  // namespace

char* AppendNumberText(double value, char* out) {
  if (std::isnan(value)) return Copy("nan", out);
  if (std::signbit(value)) *out++ = '-';
  if (std::isinf(value)) return Copy("inf", out);
  if (value == 0) return Copy("0", out);

  const double magnitude = std::abs(value);
  ScientificText read;
  const char* read_end = Scientific(magnitude, kReadDigits, read);
  int exponent = 0;
  const char* exponent_text = read.data() + kReadDigits + 2;  // after "e"
  if (*exponent_text == '+') ++exponent_text;
  std::from_chars(exponent_text, read_end, exponent);

  std::array<char, kShownDigits> digits{};
  for (int k = 0; k < kShownDigits; ++k) {
    digits[static_cast<std::size_t>(k)] = DigitAt(read, k);
  }
  if (RoundsUp(magnitude, exponent, read)) {
    auto digit = digits.rbegin();
    while (digit != digits.rend() && *digit == '9') *digit++ = '0';
    if (digit != digits.rend()) {
      ++*digit;
    } else {
      digits.front() = '1';
      ++exponent;
    }
  }
  int count = kShownDigits;
  while (count > 1 && digits[static_cast<std::size_t>(count - 1)] == '0') {
    --count;
  }
  const char* first = digits.data();
  const char* last = first + count;

  // As printf's %.15g chooses.
  if (exponent < -4 || exponent >= kShownDigits) {
    *out++ = *first;
    if (count > 1) {
      *out++ = '.';
      out = std::copy(first + 1, last, out);
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int power = std::abs(exponent);
    if (power < 10) *out++ = '0';
    return std::to_chars(out, out + 3, power).ptr;
  }
  if (exponent < 0) {
    out = Copy("0.", out);
    out = std::fill_n(out, -exponent - 1, '0');
    return std::copy(first, last, out);
  }
  const int whole = exponent + 1;
  if (count <= whole) {
    out = std::copy(first, last, out);
    return std::fill_n(out, whole - count, '0');
  }
  out = std::copy(first, first + whole, out);
  *out++ = '.';
  return std::copy(first + whole, last, out);
}

QString NumberText(double value) {
  std::array<char, kNumberTextSize> text{};
  const char* end = AppendNumberText(value, text.data());
  return QString::fromLatin1(text.data(), end - text.data());
}

}  // namespace maptool
