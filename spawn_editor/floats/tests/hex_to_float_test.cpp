/*
 * Tests HexToFloat, which reads eight hex digits as a single-precision pattern stored least
 * significant byte first and returns it as a double rounded to 15 significant digits. An empty
 * string reads as 0. Exponent field 0 gives subnormals without the implicit 1, and field 255 gives
 * infinities and NaNs.
 */
#include "spawn_editor/floats/hex_to_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tarnwell {
namespace {

TEST(HexToFloatTest, DecodesFileOrderBytes) {
  const struct {
    std::string hex;
    double value;
  } cases[] = {
      {"00000000", 0},
      {"", 0},
      {"0000803F", 1},
      {"000020C0", -2.5},
      {"0000C842", 100},
      {"0000003F", 0.5},
      {"000040BF", -0.75},
      {"00000040", 2},
      // Significands that need more than 15 digits come out rounded to 15.
      {"CDCC8C3F", 1.10000002384186},
      {"94874541", 12.34560012817384},
      {"FFFF7F3F", 0.999999940395355},
      // The largest float below 2^31 keeps the rounded significand.
      {"FFFFFF4E", 1.99999988079071 * 1073741824},
  };
  for (const auto& c : cases) EXPECT_EQ(HexToFloat(c.hex), c.value) << c.hex;
}

TEST(HexToFloatTest, SignedZeroDecodesAsNegativeZero) {
  // The sign byte 80 comes last in file order, so this is the pattern with only the sign bit set.
  const double value = HexToFloat("00000080");
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(std::signbit(value));
}

TEST(HexToFloatTest, SubnormalsHaveNoImplicitOne) {
  const struct {
    std::string hex;
    double value;
  } cases[] = {
      {"01000000", std::ldexp(1.0, -149)},
      {"00004000", std::ldexp(1.0, -127)},
      {"FFFF7F80", -std::ldexp(1.0 - std::ldexp(1.0, -23), -126)},
  };
  for (const auto& c : cases) {
    // Only the significand's 15-digit rounding separates them.
    EXPECT_NEAR(HexToFloat(c.hex), c.value, std::abs(c.value) * 5e-15) << c.hex;
  }
}

TEST(HexToFloatTest, ExponentField255IsInfinityOrNaN) {
  EXPECT_EQ(HexToFloat("0000807F"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(HexToFloat("000080FF"), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(HexToFloat("0000C07F")));
  EXPECT_TRUE(std::isnan(HexToFloat("010080FF")));
}

}  // namespace
}  // namespace tarnwell
