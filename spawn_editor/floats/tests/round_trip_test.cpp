// Decoding then encoding checked against the hardware's own IEEE 754 floats.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "spawn_editor/floats/float_to_hex.h"
#include "spawn_editor/floats/hex_to_float.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace tarnwell {
namespace {

// The eight digits of a pattern's bytes in file order, least significant
// byte first.
std::string FileOrderHex(std::uint32_t bits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (int byte = 0; byte < 4; ++byte) {
    const std::uint32_t b = (bits >> (8 * byte)) & 0xFF;
    hex += kDigits[b >> 4];
    hex += kDigits[b & 0xF];
  }
  return hex;
}

TEST(RoundTripTest, DecodeEncodeGivesThePatternOrOneBelow) {
  std::mt19937 random(20240611);
  // Exponent fields 118 ... 157 cover magnitudes 2^-9 up to below 2^31.
  std::uniform_int_distribution<std::uint32_t> exponent_field(118, 157);
  std::uniform_int_distribution<std::uint32_t> fraction(0, (1u << 23) - 1);
  std::uniform_int_distribution<std::uint32_t> sign(0, 1);
  toolkit::ScriptedDialogs dialogs("Tarnwick");
  int one_below = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t bits = (sign(random) << 31) |
                               (exponent_field(random) << 23) |
                               fraction(random);
    const double exact = std::bit_cast<float>(bits);
    const double decoded = HexToFloat(FileOrderHex(bits));

    // Within half a unit of the significand's 15th digit.
    int exponent = 0;
    std::frexp(exact, &exponent);
    EXPECT_LE(std::abs(decoded - exact), std::ldexp(5.5e-15, exponent - 1))
        << std::hex << bits;

    const auto encoded = FloatToHex(decoded, dialogs);
    ASSERT_TRUE(encoded.has_value());
    const auto back =
        static_cast<std::uint32_t>(std::stoul(*encoded, nullptr, 16));
    EXPECT_TRUE(back == bits || back == bits - 1)
        << std::hex << bits << " came back as " << back;
    if (back != bits) ++one_below;
  }
  EXPECT_TRUE(dialogs.calls.empty());
  // Both outcomes occur; a codec that always rounded one way would not.
  EXPECT_GT(one_below, 0);
}

}  // namespace
}  // namespace tarnwell
