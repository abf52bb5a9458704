#include "coord_finder/map_view/area.h"

#include <gtest/gtest.h>

#include "coord_finder/map_view/zoom.h"

namespace coord_finder {
namespace {

// A 1600 x 1200 picture fitted 7000 wide at the window's own size.
const PicArea kBox{7000, 5250};

PictureControl Measure() {
  PictureControl measure;
  measure.Width = 1600 * 15;
  measure.Height = 1200 * 15;
  return measure;
}

PictureControl Fitted(float width) {
  return {QImage(), true, true, 0, 0, width, 0.75f * width};
}

TEST(AreaTest, TheFitWidthIsFitWidthInTheBoxAndGrowsByTheTighterSide) {
  EXPECT_EQ(FitWidthIn(7000, kBox, kBox), 7000);
  EXPECT_EQ(FitWidthIn(7000, kBox, {14000, 5250 * 3}), 14000);
  EXPECT_EQ(FitWidthIn(7000, kBox, {7000 * 3, 10500}), 14000);
  EXPECT_EQ(FitWidthIn(7000, kBox, {3500, 5250}), 3500);
}

TEST(AreaTest, AFittedPictureStaysFittedExactly) {
  const PictureControl measure = Measure();
  PictureControl pic = Fitted(7000);
  ShapeControl marker{true, 100, 200, 255, 255};
  const PicArea large{7000 + 15 * 333.0, 5250 + 15 * 121.0};
  FollowArea(pic, marker, measure, 7000, kBox, kBox, large, {3500, 2800},
             {6000, 3700});
  EXPECT_EQ(pic.Left, 0);
  EXPECT_EQ(pic.Top, 0);
  EXPECT_EQ(pic.Width, FitWidthIn(7000, kBox, large));
  EXPECT_EQ(pic.Height, 0.75f * pic.Width);
  // And back at the window's own size, exactly as FitPic left it.
  FollowArea(pic, marker, measure, 7000, kBox, large, kBox, {6000, 3700},
             {3500, 2800});
  EXPECT_EQ(pic.Width, 7000);
  EXPECT_EQ(pic.Height, 5250);
}

TEST(AreaTest, AZoomedPictureAndItsMarkerKeepTheirPointAtTheCentre) {
  const PictureControl measure = Measure();
  PictureControl pic{QImage(), true, true, -1000, -600, 9000, 6750};
  // The marker's centre on the picture's point 3000, 2000.
  ShapeControl marker{true, 2000 - 127.5f, 1400 - 127.5f, 255, 255};
  const PicArea after{14000, 10500};  // twice the box
  FollowArea(pic, marker, measure, 7000, kBox, kBox, after, {3500, 2625},
             {7000, 5250});
  EXPECT_EQ(pic.Width, 18000);
  EXPECT_EQ(pic.Height, 13500);
  // The old centre 3500, 2625 was the picture's point 4500, 3225; now that
  // point, twice as far from its corner, is at the new centre.
  EXPECT_EQ(pic.Left, 7000 - 9000);
  EXPECT_EQ(pic.Top, 5250 - 6450);
  EXPECT_EQ(marker.Width, 255);
  EXPECT_EQ(marker.Left + 127.5f, pic.Left + 6000);
  EXPECT_EQ(marker.Top + 127.5f, pic.Top + 4000);
}

TEST(AreaTest, BeyondTheZoomBoundsThePictureOnlyMoves) {
  const PictureControl measure = Measure();
  PictureControl pic{QImage(), true, true, 0, 100, kMaxPicTwips, 1000};
  ShapeControl marker;
  FollowArea(pic, marker, measure, 7000, kBox, kBox, {14000, 10500},
             {3500, 2625}, {7000, 5250});
  EXPECT_EQ(pic.Width, kMaxPicTwips);
  EXPECT_EQ(pic.Height, 1000);
  EXPECT_EQ(pic.Left, 3500);
  EXPECT_EQ(pic.Top, 2725);
}

}  // namespace
}  // namespace coord_finder
