#include "coord_finder/map_view/axis_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace coord_finder {
namespace {

// Samples on one axis of a picture `size` long, and the span and offset
// they should give.
struct FitCase {
  const char* what;
  std::vector<AxisSample> samples;
  double size;
  double span;
  double offset;
};

// Each expected span and offset is worked out by hand from the samples.
TEST(AxisFitTest, GivesTheLeastSquaresSpanAndOffset) {
  const FitCase cases[] = {
      // world = 800 * p / 400 - 400, through two points: exact.
      {"two points", {{100, -200}, {300, 200}}, 400, 800, 400},
      {"two points, given right to left",
       {{300, 200}, {100, -200}},
       400,
       800,
       400},
      // A negative span runs the axis the other way.
      {"flipped", {{0, 300}, {150, 0}}, 300, -600, -300},
      {"three on one line", {{0, -5}, {50, 0}, {100, 5}}, 100, 10, 5},
      // Fractions 0, .5, 1 against -10, 5, 10: the deviations from the
      // means (.5 and 5/3) give span 10 / .5 = 20, offset 20 * .5 - 5/3.
      {"off the line", {{0, -10}, {50, 5}, {100, 10}}, 100, 20, 25.0 / 3},
      // A repeated point weighs twice: fractions 0, 0, 1 against 0, 2, 4;
      // means 1/3 and 2, span (2/3 * 2 + ...) / (2/3) = 3, offset 3/3 - 2.
      {"repeated position", {{0, 0}, {0, 2}, {10, 4}}, 10, 3, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto fitted = FitAxis(c.samples, c.size);
    ASSERT_TRUE(std::holds_alternative<AxisFit>(fitted));
    const AxisFit fit = std::get<AxisFit>(fitted);
    EXPECT_NEAR(fit.span, c.span, 1e-12 * std::abs(c.span));
    EXPECT_NEAR(fit.offset, c.offset, 1e-12 * std::abs(c.span));
  }
}

// Points on a line with round numbers give those numbers back exactly, not
// a hair off: the view is written with every digit of them.
TEST(AxisFitTest, PointsOnARoundLineGiveItsNumbersBackExactly) {
  const FitCase cases[] = {
      {"two points", {{100, -200}, {300, 200}}, 400, 800, 400},
      // 1 / 1200 of the picture is no exact fraction; one pixel is.
      {"the first two pixels", {{0, 0}, {1, 1}}, 1200, 1200, 0},
      {"the first two of 1600", {{0, 0}, {1, 1}}, 1600, 1600, 0},
      {"halves and quarters, flipped",
       {{20.5, 239}, {133.25, 13.5}, {299.25, -318.5}},
       300,
       -600,
       -280},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto fitted = FitAxis(c.samples, c.size);
    ASSERT_TRUE(std::holds_alternative<AxisFit>(fitted));
    EXPECT_EQ(std::get<AxisFit>(fitted).span, c.span);
    EXPECT_EQ(std::get<AxisFit>(fitted).offset, c.offset);
  }
  // An offset of zero is written "0", never "-0".
  const auto centred = FitAxis({{0, 0}, {100, 10}}, 100);
  ASSERT_TRUE(std::holds_alternative<AxisFit>(centred));
  EXPECT_FALSE(std::signbit(std::get<AxisFit>(centred).offset));
}

TEST(AxisFitTest, RefusesWhatGivesNoUsableAxis) {
  const struct {
    const char* what;
    std::vector<AxisSample> samples;
    AxisFitFailure failure;
  } cases[] = {
      {"one point", {{10, 5}}, AxisFitFailure::kFewerThanTwoPositions},
      {"one position",
       {{10, 5}, {10, 7}},
       AxisFitFailure::kFewerThanTwoPositions},
      {"one world coordinate",
       {{10, 5}, {20, 5}, {30, 5}},
       AxisFitFailure::kNoWorldSpread},
      // Up and down again: the best line is flat.
      {"flat", {{0, 1}, {25, 2}, {50, 1}}, AxisFitFailure::kZeroSpan},
      {"overflow", {{0, -1e308}, {1, 1e308}}, AxisFitFailure::kNotFinite},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto fitted = FitAxis(c.samples, 100);
    ASSERT_TRUE(std::holds_alternative<AxisFitFailure>(fitted));
    EXPECT_EQ(std::get<AxisFitFailure>(fitted), c.failure);
  }
}

}  // namespace
}  // namespace coord_finder
