// "Set Coordinates…" reads only the boxes changed, as numbers typed in the
// user's locale without digit grouping, and only values the map can hold.
#include "coord_finder/spawn_layer/typed_coordinates.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace coord_finder {
namespace {

// Compares bits, so NaN matches NaN and -0.0 does not match 0.0.
bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Each case gives three typed texts and a locale, and expects either the point read or a refusal
// naming the first bad box.
TEST(TypedCoordinatesTest, ReadsTheBoxesChangedAndRefusesWhatNoMapHolds) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const QLocale c_locale = QLocale::c();
  const QLocale german(QLocale::German, QLocale::Germany);
  // Writes its minus as U+2212.
  const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
  // The spawn's values and the texts its boxes show.
  const tarnwell::SpawnPoint now{inf, 74.9413967132568, nan};
  // The texts the boxes show. The Y text is shorter than now.y, so reading it back would change
  // the value.
  const std::array<QString, 3> shown = {"inf", "74.9413967133", "nan"};
  const struct {
    std::array<QString, 3> typed;
    QLocale locale;
    std::optional<tarnwell::SpawnPoint> then;
    const char* refusal;
  } cases[] = {
      // Left as shown: every value kept to the last bit.
      {shown, c_locale, now, ""},
      {{"1.5", shown[1], shown[2]}, c_locale, {{1.5, now.y, nan}}, ""},
      {{shown[0], " -2e3 ", shown[2]}, c_locale, {{inf, -2000, nan}}, ""},
      {{"1,5", shown[1], "0,25"}, german, {{1.5, now.y, 0.25}}, ""},
      {{"\u22121,5", "-2", "+0,25"}, swedish, {{-1.5, -2, 0.25}}, ""},
      {{shown[0], "1e\u2212400", shown[2]},
       swedish,
       std::nullopt,
       "Y: 1e\u2212400 is too near zero: type 0, or a value the map holds."},
      {{"\u22121e400", shown[1], shown[2]},
       swedish,
       std::nullopt,
       "X: \u22121e400 is too small: a spawn coordinate must lie within "
       "\u00b12147483647."},
      {{"2147483647.75", "-2147483647", "0"},
       c_locale,
       {{2147483647.75, -2147483647, 0}},
       ""},
      {{"2147483648", shown[1], shown[2]},
       c_locale,
       std::nullopt,
       "X: 2147483648 is too large: a spawn coordinate must lie within "
       "\u00b12147483647."},
      {{shown[0], "-1e40", shown[2]},
       c_locale,
       std::nullopt,
       "Y: -1e40 is too small: a spawn coordinate must lie within "
       "\u00b12147483647."},
      {{shown[0], shown[1], "1e400"},
       c_locale,
       std::nullopt,
       "Z: 1e400 is too large: a spawn coordinate must lie within "
       "\u00b12147483647."},
      {{"2,500", shown[1], shown[2]},
       c_locale,
       std::nullopt,
       "X: 2,500 is not a number: type digits with \".\" as the decimal point "
       "and no digit grouping, as in 1234.5."},
      {{"12.125", shown[1], shown[2]},
       german,
       std::nullopt,
       "X: 12.125 is not a number: type digits with \",\" as the decimal point "
       "and no digit grouping, as in 1234,5."},
      {{"1", "abc", "inf "},
       c_locale,
       std::nullopt,
       "Y: abc is not a number: type digits with \".\" as the decimal point "
       "and no digit grouping, as in 1234.5."},
      {{"", shown[1], shown[2]},
       c_locale,
       std::nullopt,
       "X: the box is empty: type digits with \".\" as the decimal point and "
       "no digit grouping, as in 1234.5."},
  };
  // Each case reads against the same spawn and shown texts, so only the typed texts and the locale
  // vary.
  for (const auto& c : cases) {
    SCOPED_TRACE((c.typed[0] + " | " + c.typed[1] + " | " + c.typed[2] +
                  " in " + c.locale.name())
                     .toStdString());
    const TypedCoordinates read =
        ReadTypedCoordinates(now, shown, c.typed, c.locale);
    // An empty refusal goes with an accepted point.
    EXPECT_EQ(read.refusal, c.refusal);
    // A point comes back only when nothing was refused.
    ASSERT_EQ(read.point.has_value(), c.then.has_value());
    if (!c.then) continue;
    // Compared by bits, so a NaN or infinity kept from the spawn must be that exact value.
    EXPECT_TRUE(SameBits(read.point->x, c.then->x)) << read.point->x;
    EXPECT_TRUE(SameBits(read.point->y, c.then->y)) << read.point->y;
    EXPECT_TRUE(SameBits(read.point->z, c.then->z)) << read.point->z;
  }
}

}  // namespace
}  // namespace coord_finder
