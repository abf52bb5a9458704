/*
 * Checks PlainDecimal's plain layout and its rounding to 15 significant digits on sample values.
 * Checks that infinity and NaN throw kErrOverflow, and that DecimalValue reads a leading number
 * and gives 0 for text that forms none.
 */
#include "spawn_editor/floats/decimal_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "toolkit/runtime_error.h"

namespace tarnwell {
namespace {

struct PlainCase {
  double value;
  std::string text;
};

TEST(PlainDecimalTest, FifteenDigitsNoExponentNoTrailingZeros) {
  // 123456789012345678 rounds at its 15th digit and is padded with zeros, not given an exponent.
  // 15.99999999999999 rounds up to the whole number 16, with no point.
  const PlainCase cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {2.5, "2.5"},
      {100, "100"},
      {0.5, "0.5"},
      {0.00001, "0.00001"},
      {12.34560012817384, "12.3456001281738"},
      {1.99999988079071044921875, "1.99999988079071"},
      {1e20, "100000000000000000000"},
      {123456789012345678.0, "123456789012346000"},
      {0.1 + 0.2, "0.3"},
      {-2.5, "-2.5"},
      {15.99999999999999, "16"},
  };
  for (const PlainCase& c : cases) {
    EXPECT_EQ(PlainDecimal(c.value), c.text) << c.value;
  }
}

TEST(PlainDecimalTest, NonFiniteValuesOverflow) {
  for (const double value : {std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
    try {
      PlainDecimal(value);
      // Reached only if PlainDecimal returned instead of throwing.
      ADD_FAILURE() << value;
    } catch (const toolkit::RuntimeError& e) {
      EXPECT_EQ(e.number(), toolkit::kErrOverflow);
    }
  }
}

TEST(DecimalValueTest, ReadsAsFarAsANumberGoes) {
  EXPECT_EQ(DecimalValue("1.25"), 1.25);
  EXPECT_EQ(DecimalValue("007"), 7);
  // from_chars stops at the first character that cannot continue the number, so the trailing x is
  // ignored.
  EXPECT_EQ(DecimalValue("0.5x"), 0.5);
  EXPECT_EQ(DecimalValue(""), 0);
  EXPECT_EQ(DecimalValue("abc"), 0);
}

}  // namespace
}  // namespace tarnwell
