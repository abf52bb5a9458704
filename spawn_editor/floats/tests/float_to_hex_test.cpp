/*
 * Tests FloatToHex, which turns a double into the eight hex digits of a single-precision pattern,
 * most significant digit first, and asks the user through Dialogs when a value cannot be encoded.
 * In-range values must encode without any dialog, and the significand is truncated rather than
 * rounded. Out-of-range values (magnitude 2^31 or more, infinity, NaN) raise one Yes/No question.
 * No gives no result; Yes goes on with the whole-number part treated as empty.
 */
#include "spawn_editor/floats/float_to_hex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "toolkit/testing/scripted_dialogs.h"

namespace tarnwell {
namespace {

constexpr char kQuestion[] =
    "ERROR Injection With A Value In the Map\r\nWould you like to continue On";

TEST(FloatToHexTest, EncodesWithTruncatedSignificand) {
  const struct {
    double value;
    std::string hex;
  } cases[] = {
      {1, "3F800000"},
      {-2.5, "C0200000"},
      {100.25, "42C88000"},
      {0.5, "3F000000"},
      {-0.75, "BF400000"},
      {0, "00000000"},
      {-0.0, "00000000"},
      {1.1, "3F8CCCCC"},  // round to nearest would give ...CD
      {0.1, "3DCCCCCC"},
      {-0.0000000001, "00000000"},  // no 1 digit left, so no sign either
      {std::ldexp(1.0, -33), "00000000"},
      {0.001, "3A83126E"},  // below 2^-9 the fraction runs short
      {16777217, "4B800000"},
      {2147483647, "4EFFFFFF"},
      {2147483647.75, "4EFFFFFF"},
      {12.34560012817384, "41458793"},
      {-1234.5678, "C49A522B"},
  };
  for (const auto& c : cases) {
    // Each value gets a fresh ScriptedDialogs, so calls holds only that value's dialogs.
    toolkit::ScriptedDialogs dialogs("Tarnwick");
    EXPECT_EQ(FloatToHex(c.value, dialogs), c.hex) << c.value;
    EXPECT_TRUE(dialogs.calls.empty()) << c.value;
  }
}

TEST(FloatToHexTest, AFailedStepAsksAndNoAbandons) {
  for (const double value :
       {2147483648.0, 3e9, -1e20, std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    toolkit::ScriptedDialogs dialogs("Tarnwick");
    dialogs.msgbox_answers = {toolkit::kNo};
    EXPECT_EQ(FloatToHex(value, dialogs), std::nullopt) << value;
    ASSERT_EQ(dialogs.calls.size(), 1u) << value;
    EXPECT_EQ(dialogs.calls[0].text, kQuestion);
    EXPECT_EQ(dialogs.calls[0].buttons, toolkit::kYesNo);
    EXPECT_EQ(dialogs.calls[0].title, "Tarnwick");
    // Answering No abandons this value only; the program is not ended.
    EXPECT_FALSE(dialogs.ended());
  }
}

TEST(FloatToHexTest, YesGoesOnWithTheFailedTextEmpty) {
  const struct {
    double value;
    std::string hex;
  } cases[] = {
      {3000000000, "00000000"},
      {3000000000.5, "3F000000"},  // the fraction alone: 0.5
      {-3000000000.75, "BF400000"},
      {std::numeric_limits<double>::infinity(), "00000000"},
  };
  // Traced: -3000000000.75 loses its whole part, which leaves -0.75; that encodes as BF400000,
  // with the sign kept.
  for (const auto& c : cases) {
    toolkit::ScriptedDialogs dialogs("Tarnwick");
    dialogs.msgbox_answers = {toolkit::kYes};
    EXPECT_EQ(FloatToHex(c.value, dialogs), c.hex) << c.value;
    EXPECT_EQ(dialogs.calls.size(), 1u) << c.value;
  }
}

}  // namespace
}  // namespace tarnwell
