// A picture as large as the window: resized or maximised, the window shows
// the picture in all of its area, Fit fits it there, a zoomed view keeps
// its centre, and the readout reads the picture at its new size as ever.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"
#include "toolkit/core/conversions.h"

namespace coord_finder::testing {
namespace {

class PictureAreaTest : public SpawnWindowTest {
 protected:
  void SetUp() override {
    SpawnWindowTest::SetUp();
    own_size_ = window_.size();
    own_shown_ = Shown();
  }

  // The widget the picture is shown in: the window less its menus.
  QSize Shown() { return window_.centralWidget()->size(); }

  // How much larger than at the window's own size the picture fits now:
  // its box, 7000 by 5250 twips there, grows by as many pixels as the
  // window, and the smaller of the two sides' growth counts.
  double Scale() {
    const QSize grown = window_.size() - own_size_;
    return std::min((7000 + 15.0 * grown.width()) / 7000,
                    (5250 + 15.0 * grown.height()) / 5250);
  }

  // The readout at `pixel` of the picture control, as the readout's
  // arithmetic gives it for the picture's present geometry: the fraction
  // in single precision.
  QString ExpectedX(QPoint pixel, float left, float width) {
    const auto x = static_cast<float>(pixel.x() * 15.0 - left);
    return toolkit::NumberToText(kWorldWidth * (x / width) - kOffsetX);
  }
  QString ExpectedY(QPoint pixel, float top, float height) {
    const auto y = static_cast<float>(pixel.y() * 15.0 - top);
    return toolkit::NumberToText(kWorldHeight * (y / height) - kOffsetY);
  }

  // The pointer at each corner of a fitted picture `width` by `height`
  // twips at 0, 0, as far as the window shows it, reads as the arithmetic
  // says. QTest takes pixel (0, 0) for the centre, so the top-left corner is
  // read at (0, 1) and (1, 0).
  void ExpectCornersRead(float width, float height) {
    const int right = std::min(static_cast<int>(std::ceil(width / 15.0)),
                               MainPic()->width()) -
                      1;
    const int bottom = std::min(static_cast<int>(std::ceil(height / 15.0)),
                                MainPic()->height()) -
                       1;
    for (const QPoint corner : {QPoint(0, 1), QPoint(1, 0), QPoint(right, 1),
                                QPoint(1, bottom), QPoint(right, bottom)}) {
      SCOPED_TRACE(::testing::Message() << corner.x() << ", " << corner.y());
      MoveTo(corner);
      EXPECT_EQ(Text("TxtX"), ExpectedX(corner, 0, width));
      EXPECT_EQ(Text("TxtY"), ExpectedY(corner, 0, height));
    }
    // The corners of the map itself.
    MoveTo(QPoint(0, 1));
    EXPECT_EQ(Text("TxtX"), toolkit::NumberToText(-kOffsetX));
    MoveTo(QPoint(1, 0));
    EXPECT_EQ(Text("TxtY"), toolkit::NumberToText(-kOffsetY));
  }

  void ExpectFitted(double scale) {
    const PictureControl& pic = window_.main_pic();
    const auto width = static_cast<float>(7000 * scale);
    EXPECT_EQ(pic.Left, 0);
    EXPECT_EQ(pic.Top, 0);
    EXPECT_EQ(pic.Width, width);
    EXPECT_EQ(pic.Height, 0.75f * width);
    // Drawn at that size: grey inside, none past its right edge.
    const QImage shot = Shot();
    const int right =
        std::min(static_cast<int>(std::floor(width / 15.0)), shot.width());
    EXPECT_EQ(shot.pixelColor(right - 2, 10), QColor(128, 128, 128));
    if (right + 2 < shot.width()) {
      EXPECT_NE(shot.pixelColor(right + 2, 10), QColor(128, 128, 128));
    }
    ExpectCornersRead(width, 0.75f * width);
  }

  QSize own_size_;
  QSize own_shown_;
};

TEST_F(PictureAreaTest, AtTheWindowsOwnSizeAllIsAsEver) {
  EXPECT_EQ(window_.frameGeometry().size(), QSize(467, 404));
  ExpectFitted(1.0);
  Trigger("Fit");
  ExpectFitted(1.0);
}

TEST_F(PictureAreaTest, ResizedTheFittedPictureGrowsAndShrinksWithIt) {
  // Wider and taller, then taller only, then smaller than at the start.
  for (const QSize by : {QSize(300, 200), QSize(0, 150), QSize(-150, -60)}) {
    SCOPED_TRACE(::testing::Message()
                 << "by " << by.width() << " x " << by.height());
    window_.resize(own_size_ + by);
    ASSERT_EQ(window_.size(), own_size_ + by);
    ExpectFitted(Scale());
  }
  // Back at its own size, exactly as before.
  window_.resize(own_size_);
  ExpectFitted(1.0);
}

TEST_F(PictureAreaTest, MaximisedAndBackTheFittedPictureFollows) {
  window_.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return window_.size().width() > own_size_.width(); }));
  EXPECT_GT(Scale(), 1.0);
  ExpectFitted(Scale());
  const double maximised = Scale();

  window_.showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window_.size() == own_size_; }));
  ExpectFitted(1.0);
  window_.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return window_.size().width() > own_size_.width(); }));
  ExpectFitted(maximised);
}

TEST_F(PictureAreaTest, FitInWindowFitsTheResizedArea) {
  window_.resize(own_size_ + QSize(300, 200));
  const double scale = Scale();
  Trigger("ZoomInM");
  Trigger("ZoomInM");
  Press(Qt::RightButton, QPoint(100, 100));
  MoveTo(QPoint(150, 130));
  Release(Qt::RightButton, QPoint(150, 130));
  Trigger("Fit");
  ExpectFitted(scale);
}

TEST_F(PictureAreaTest, AZoomedViewKeepsItsCentre) {
  Trigger("ZoomInM");
  Trigger("ZoomInM");
  Trigger("ZoomInM");
  const PictureControl before = window_.main_pic();
  const QPoint centre(own_shown_.width() / 2, own_shown_.height() / 2);
  const double x = WorldXAt(centre);
  const double y = WorldYAt(centre);

  window_.resize(own_size_ + QSize(200, 150));
  const double k = Scale();
  const PictureControl& after = window_.main_pic();
  EXPECT_FLOAT_EQ(after.Width, static_cast<float>(before.Width * k));
  EXPECT_FLOAT_EQ(after.Height, static_cast<float>(before.Height * k));
  // The map's point at the centre of the area is still there, to within a
  // pixel's width of the world.
  const QPoint now_centre(Shown().width() / 2, Shown().height() / 2);
  const double pixel_x = kWorldWidth * 15 / after.Width;
  const double pixel_y = kWorldHeight * 15 / after.Height;
  EXPECT_NEAR(WorldXAt(now_centre), x, 2 * pixel_x);
  EXPECT_NEAR(WorldYAt(now_centre), y, 2 * pixel_y);
  // The readout keeps its arithmetic for the new geometry.
  MoveTo(now_centre);
  EXPECT_EQ(Text("TxtX"), ExpectedX(now_centre, after.Left, after.Width));
  EXPECT_EQ(Text("TxtY"), ExpectedY(now_centre, after.Top, after.Height));
}

TEST_F(PictureAreaTest, MarkersFollowThePicture) {
  OpenTheMap();
  window_.resize(own_size_ + QSize(300, 200));
  const QImage shot = Shot();
  for (const int k : {0, 1, 2}) {
    EXPECT_EQ(shot.pixelColor(MarkerOf(k)), QColor(255, 214, 0)) << k;
  }
}

}  // namespace
}  // namespace coord_finder::testing
