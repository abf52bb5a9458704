#include "coord_finder/map_view/pins.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>
#include <string>
#include <vector>

#include "coord_finder/map_view/numbers.h"
#include "coord_finder/map_view/readout.h"

namespace coord_finder {
namespace {

const QSize kPicture(1600, 1200);

// A view of 4000 by 3000 world units with its corner at (-2000, -1500): the
// world spot at picture pixel px, py.
Pin TruePin(double px, double py) {
  return {{px, py}, 4000 * px / 1600 - 2000, 3000 * py / 1200 - 1500, {}};
}

TEST(PinsTest, TwoPinsFixTheViewAndThreeFitItByLeastSquares) {
  for (const std::vector<Pin>& pins :
       {std::vector<Pin>{TruePin(100, 200), TruePin(1300, 900)},
        std::vector<Pin>{TruePin(100, 200), TruePin(1300, 900),
                         TruePin(640.5, 10.25)}}) {
    SCOPED_TRACE(pins.size());
    const PinsFit fit = FitPins(pins, kPicture);
    ASSERT_TRUE(fit.usable());
    EXPECT_DOUBLE_EQ(fit.x->span, 4000);
    EXPECT_DOUBLE_EQ(fit.y->span, 3000);
    EXPECT_DOUBLE_EQ(fit.x->offset, 2000);
    EXPECT_DOUBLE_EQ(fit.y->offset, 1500);
    ASSERT_EQ(fit.residuals.size(), pins.size());
    for (const Residual& r : fit.residuals) EXPECT_EQ(r.pixels, 0);
  }
}

TEST(PinsTest, APinOffTheLineShowsItsResidualInWorldUnitsAndPixels) {
  std::vector<Pin> pins = {TruePin(0, 0), TruePin(1600, 1200),
                           TruePin(800, 600)};
  pins[2].x += 50;  // 20 pixels off to the right
  const PinsFit fit = FitPins(pins, kPicture);
  ASSERT_TRUE(fit.usable());
  // The middle pin pulls the line by a third of its error, and keeps two
  // thirds of it as its own residual.
  EXPECT_NEAR(fit.residuals[2].dx, 100.0 / 3, 1e-3);
  EXPECT_NEAR(fit.residuals[2].pixels, 40.0 / 3, 1e-3);
  EXPECT_GT(fit.residuals[2].pixels, kSuspectPixels);
  EXPECT_EQ(fit.residuals[2].dy, 0);
}

// Each gives a line that says what is wrong, and no usable fit.
TEST(PinsTest, PinsThatFixNoUsableViewSayWhy) {
  const struct {
    const char* what;
    std::vector<Pin> pins;
    std::vector<QString> problems;
  } cases[] = {
      {"none",
       {},
       {QString::fromUtf8("Add a pin to fix X: right-click the picture and "
                          "choose Pin Here\u2026"),
        QString::fromUtf8("Add a pin to fix Y: right-click the picture and "
                          "choose Pin Here\u2026")}},
      {"one",
       {TruePin(10, 20)},
       {"Add a pin further left or right to fix X",
        "Add a pin at another height to fix Y"}},
      {"two in one column",
       {TruePin(10, 20), TruePin(10, 900)},
       {"Add a pin further left or right to fix X"}},
      {"two in one row",
       {TruePin(10, 20), TruePin(700, 20)},
       {"Add a pin at another height to fix Y"}},
      {"the same world X",
       {{{0, 0}, 5, 0, {}}, {{100, 100}, 5, 10, {}}},
       {"Every pin has world X 5, so the world width would be 0: give a pin "
        "another X"}},
      {"beyond a number",
       {{{0, 0}, -1e308, 0, {}}, {{1, 1}, 1e308, 10, {}}},
       {"The pins give a world width beyond what a number holds: check the "
        "pins"}},
      // A hair apart: a world width of some 1e300 that would put every
      // spawn on the picture's corner.
      {"a hair apart",
       {{{100, 0}, 0, 0, {}}, {{100 + 1e-13, 1}, 1e290, 10, {}}},
       {"The pins give a world width of 1.58e+306, more than a map view can "
        "use: check the pins"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PinsFit fit = FitPins(c.pins, kPicture);
    EXPECT_FALSE(fit.usable());
    EXPECT_EQ(QStringList(fit.problems.begin(), fit.problems.end())
                  .join('\n')
                  .toStdString(),
              QStringList(c.problems.begin(), c.problems.end())
                  .join('\n')
                  .toStdString());
    EXPECT_TRUE(fit.residuals.empty());
  }
}

// Pins on the picture's edges fit as well as any.
TEST(PinsTest, PinsOnThePicturesEdgesFit) {
  const PinsFit fit = FitPins({TruePin(0, 0), TruePin(1600, 1200)}, kPicture);
  ASSERT_TRUE(fit.usable());
  const std::array<QString, 4> texts = FitTexts(*fit.x, *fit.y);
  EXPECT_EQ(texts, (std::array<QString, 4>{"4000", "3000", "2000", "1500"}));
}

TEST(PinsTest, APlaceOnThePictureIsShownToAHundredthOfAPixel) {
  const QLocale c = QLocale::c();
  const QLocale german(QLocale::German, QLocale::Germany);
  const struct {
    double pixel;
    QLocale locale;
    const char* shown;
  } cases[] = {
      {139.4285714285714, c, "139.43"},
      {1600, c, "1600.00"},
      // No "-0.00" for a pin a hair left of the edge.
      {-0.004, c, "0.00"},
      // The user's decimal separator, and no grouping.
      {16383.995, german, "16384,00"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(PixelText(each.pixel, each.locale), each.shown) << each.pixel;
  }
}

}  // namespace
}  // namespace coord_finder
