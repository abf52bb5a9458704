/*
 * Tests the world-file helpers one by one and then chained. Covered: naming a world file from a
 * picture path; building the six numbers from a view's spans and offsets; writing them as 17-digit
 * text in file order; reading text back with line-numbered errors; turning a world file back into
 * a view. The round trip runs WorldFileOf, WorldFileText, ReadWorldFileText and ViewOfWorldFile in
 * a row, so each conversion is checked against the others.
 */
#include "coord_finder/map_view/world_file.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <string>

namespace coord_finder {
namespace {

// The extension's first and last letters plus "w" name the world file, so "png" gives "pgw" and
// "jpeg" gives "jgw". No extension, or one shorter than three letters ("xy"), gives ".wld". A dot
// in a folder ("a.b/") or in the base name ("isle.v2") is kept as it stands.
TEST(WorldFileTest, IsNamedByThePicturesExtension) {
  const struct {
    const char* picture;
    const char* world;
  } cases[] = {
      {"/maps/isle.png", "/maps/isle.pgw"},
      {"isle.jpg", "isle.jgw"},
      {"isle.bmp", "isle.bpw"},
      {"a.b/isle.tif", "a.b/isle.tfw"},
      {"isle.jpeg", "isle.jgw"},
      {"ISLE.PNG", "ISLE.PGW"},
      {"isle.v2.gif", "isle.v2.gfw"},
      {"isle", "isle.wld"},
      {"isle.xy", "isle.wld"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WorldFilePath(QString::fromUtf8(c.picture)),
              QString::fromUtf8(c.world));
  }
}

// The German default locale would write "3,90625"; the expected text shows the writer ignores it.
TEST(WorldFileTest, WritesSeventeenDigitsWithAPointInAnyLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German));
  // 4000 wide over 1024 pixels, 3000 high over 768, offsets 2000 and 1500.
  const WorldFile world =
      WorldFileOf({4000, 2000}, {3000, 1500}, QSize(1024, 768));
  // A = 4000 / 1024 = 3.90625 and C = A / 2 - 2000 = 1.953125 - 2000 = -1998.046875; E and F
  // follow the same way from 3000 / 768 and 1500.
  EXPECT_EQ(WorldFileText(world),
            "3.90625\n0\n0\n3.90625\n-1998.046875\n-1498.046875\n");
  // The brace order is the line order of the text. Seventeen digits show the stored bits of 0.1
  // and -1/3, while the general format drops trailing zeros, so 0 stays "0" and 12345678.9 stays
  // short.
  EXPECT_EQ(WorldFileText({0.1, 0, 0, -1.0 / 3, 1e-20, 12345678.9}),
            "0.10000000000000001\n0\n0\n-0.33333333333333331\n"
            "9.9999999999999995e-21\n12345678.9\n");
  // Restores the default so later tests run in the locale they started with.
  QLocale::setDefault(before);
}

// view -> world file text -> view, for every picture size.
TEST(WorldFileTest, RoundTripGivesTheViewBack) {
  const struct {
    AxisFit x;
    AxisFit y;
  } views[] = {
      {{4000, 2000}, {3000, 1500}},
      {{4000, 2000}, {-3000, -1500}},
      {{8192.5, -17.25}, {0.0625, 3}},
      {{2999.9999999999986, 1234.567}, {1e-3, -987654.321}},
      {{1e9, 5e8}, {-7.3, 0.1}},
  };
  const struct {
    QSize size;
    // Whether A * width gives the world width to the last bit: powers of
    // two divide and multiply back exactly.
    bool is_exact;
  } sizes[] = {{QSize(1024, 512), true},
               {QSize(1, 1), true},
               {QSize(1000, 750), false},
               {QSize(16384, 3), false}};
  // Power-of-two sizes must give the span back bit for bit; the others within a relative 1e-12.
  const auto expect_near = [](double got, double want, bool is_exact) {
    if (is_exact) {
      EXPECT_EQ(got, want);
    } else {
      EXPECT_LE(std::abs(got - want), 1e-12 * std::abs(want)) << want;
    }
  };
  for (const auto& view : views) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(std::to_string(view.x.span) + " on " +
                   std::to_string(size.size.width()));
      const WorldFile world = WorldFileOf(view.x, view.y, size.size);
      // Seventeen digits carry every bit, so the text must read back to the identical six numbers.
      EXPECT_EQ(ReadWorldFileText(WorldFileText(world)), world);
      const ViewFit back = ViewOfWorldFile(world, size.size);
      ASSERT_TRUE(back.usable());
      expect_near(back.x->span, view.x.span, size.is_exact);
      expect_near(back.y->span, view.y.span, size.is_exact);
      // The offsets come back through A / 2 - C: within the rounding of C.
      for (const auto& [got, want, span] :
           {std::tuple{back.x->offset, view.x.offset, view.x.span},
            std::tuple{back.y->offset, view.y.offset, view.y.span}}) {
        // C = A / 2 - offset rounds relative to the larger of the offset and the span, so the
        // bound scales with both.
        EXPECT_LE(std::abs(got - want),
                  1e-12 * std::max(std::abs(want), std::abs(span)))
            << want;
      }
    }
  }
}

// Any non-zero B or D is refused before the spans are looked at; with none, A = 0 gives a zero
// world width and CheckView's reason.
TEST(WorldFileTest, ATurnedOrFlatWorldFileGivesNoView) {
  const QSize size(100, 100);
  const ViewFit turned = ViewOfWorldFile({1, 0.5, 0, -1, 0, 0}, size);
  ASSERT_FALSE(turned.usable());
  EXPECT_EQ(turned.problems.front().reason.toStdString(),
            "rotation terms (B 0, D 0.5), which a map view cannot hold: it "
            "has no rotation");
  const ViewFit flat = ViewOfWorldFile({0, 0, 0, -1, 0, 0}, size);
  ASSERT_FALSE(flat.usable());
  EXPECT_EQ(flat.problems.front().reason.toStdString(),
            "a world width of 0, which a map view cannot have");
}

// A trailing "\r" is trimmed away and a blank line after the six numbers is skipped. A comma
// decimal is refused whatever the locale. Line numbers count from 1, and a missing count names no
// line.
TEST(WorldFileTest, ReadsCrlfAndTrailingBlanksAndNamesTheBadLine) {
  EXPECT_EQ(ReadWorldFileText("2\r\n0\r\n0\r\n-2\r\n1.5e3\r\n-7\r\n\r\n"),
            (WorldFile{2, 0, 0, -2, 1500, -7}));
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"1\n0\n0\n-1\n",
       "holds 4 numbers, not the six of a world file (A, D, "
       "B, E, C, F, one a line)"},
      {"",
       "holds 0 numbers, not the six of a world file (A, D, B, E, C, F, "
       "one a line)"},
      {"1\n0\nzero\n-1\n0\n0\n",
       "line 3: \"zero\" is not a number (written with \".\" as the decimal "
       "point)"},
      {"1\n0\n0\n-1,5\n0\n0\n",
       "line 4: \"-1,5\" is not a number (written with \".\" as the decimal "
       "point)"},
      {"1\n0\n0\n-1\n0\n0\n7\n",
       "line 7: more than six lines: a world file holds six numbers (A, D, "
       "B, E, C, F), one a line"},
  };
  for (const auto& c : cases) {
    try {
      ReadWorldFileText(c.text);
      ADD_FAILURE() << c.text;
    } catch (const WorldFileError& e) {
      // Where prefixes "line N: " only when the error carries a line.
      EXPECT_EQ(e.Where(), c.why);
    }
  }
}

}  // namespace
}  // namespace coord_finder
