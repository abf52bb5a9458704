/*
 * Checks each conversion in digits.h against fixed texts. It covers which characters HexToBin
 * keeps and that BinToHex accepts only exact four-digit groups. It also covers BinToNumber's sums
 * with and without a point, NumberToBin's four digits per hexadecimal digit for doubles and for
 * text, and the overflow above 2147483647.
 */
#include "spawn_editor/floats/digits.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/runtime_error.h"

namespace tarnwell {
namespace {

struct TextCase {
  std::string in;
  std::string out;
};

TEST(HexToBinTest, FourDigitsPerRecognisedCharacter) {
  // "A-B" shows a non-digit dropped between two kept digits.
  const TextCase cases[] = {
      {"7F", "01111111"},  {"", ""},
      {"3f", "0011"},  // lowercase letters are not digits here
      {"0", "0000"},       {"3F800000", "00111111100000000000000000000000"},
      {"A-B", "10101011"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(HexToBin(c.in), c.out) << c.in;
}

TEST(BinToHexTest, OnlyExactGroupsOfFour) {
  // "10100" matches no row even though its first four digits would.
  const TextCase cases[] = {
      {"1010", "A"}, {"0000", "0"}, {"1111", "F"}, {"101", ""},
      {"", ""},      {"10100", ""}, {"1 01", ""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(BinToHex(c.in), c.out) << c.in;
}

TEST(BinToNumberTest, SumsPowersOfTwoToFifteenDigits) {
  // The case with 23 ones after "1." sums to just under 2, so its text shows the cut to 15
  // significant digits.
  const TextCase cases[] = {
      {"10000001", "129"},
      {"01111111", "127"},
      {"1.01", "1.25"},
      {"101.01", "5.25"},
      {".1", "0.5"},
      {"000", "0"},
      {".000", "0"},
      {"", "0"},
      {"1." + std::string(23, '1'), "1.99999988079071"},
      {"1.00011001100110011001101", "1.10000002384186"},
      {std::string(31, '1'), "2147483647"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(BinToNumber(c.in), c.out) << c.in;
}

TEST(NumberToBinTest, FourDigitsPerHexadecimalDigit) {
  // 0 gives one group because to_chars writes the single digit "0". 16 is "10" in hexadecimal, so
  // it gives two groups. The largest value's leading hexadecimal 7 gives the leading "0".
  const struct {
    double value;
    std::string out;
  } cases[] = {
      {0, "0000"},
      {1, "0001"},
      {8, "1000"},
      {15, "1111"},
      {16, "00010000"},
      {100, "01100100"},
      {127, "01111111"},
      {129, "10000001"},
      {2147483647, "0" + std::string(31, '1')},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberToBin(c.value), c.out) << c.value;
}

TEST(NumberToBinTest, ReadsDecimalText) {
  // "007" reads as 7, a single hexadecimal digit.
  EXPECT_EQ(NumberToBin(std::string_view("007")), "0111");
  EXPECT_EQ(NumberToBin(std::string_view("16")), "00010000");
  // Empty text forms no number and reads as 0.
  EXPECT_EQ(NumberToBin(std::string_view("")), "0000");
}

TEST(NumberToBinTest, AboveTheLargestSigned32BitNumberOverflows) {
  // Each value fails the range test before any conversion to uint32 is tried.
  for (const double value : {2147483648.0, 3e9, 1e300}) {
    try {
      NumberToBin(value);
      ADD_FAILURE() << value;
    } catch (const toolkit::RuntimeError& e) {
      EXPECT_EQ(e.number(), toolkit::kErrOverflow);
    }
  }
  // The text overload reaches the same range test through DecimalValue.
  EXPECT_THROW(NumberToBin(std::string_view("2147483648")),
               toolkit::RuntimeError);
}

}  // namespace
}  // namespace tarnwell
