/*
 * Checks TwipsToPixels at 15 twips a pixel, rounded to nearest (7 gives 0.47 so 0, 8 gives 0.53 so
 * 1), with ±1e30 and infinity clamped to ±2^24 and NaN giving 0.
 */
#include "toolkit/twips.h"

#include <gtest/gtest.h>

#include <limits>

namespace toolkit {
namespace {

TEST(TwipsTest, FifteenTwipsToAPixelClampedFarOutside) {
  const struct {
    double twips;
    int pixels;
  } cases[] = {
      {6450, 430},
      {3315, 221},
      {7, 0},
      {8, 1},
      {-350, -23},
      {1e30, 1 << 24},
      {-1e30, -(1 << 24)},
      {std::numeric_limits<double>::infinity(), 1 << 24},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
}

}  // namespace
}  // namespace toolkit
