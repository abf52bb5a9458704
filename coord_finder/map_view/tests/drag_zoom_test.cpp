/*
 * Tests zooming, fitting and dragging a picture control, with twip geometry worked out by hand
 * from a 1600 x 1200 picture shown at 7000 x 5250. A zoom step scales the current size by a tenth
 * (7000 becomes 7700), either about the centre or about a given point, and is refused when it
 * would pass kMinPicTwips or kMaxPicTwips. FitPic restores the fitted geometry, and a drag moves
 * the picture by the pointer's travel between StartDrag and EndDrag.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "coord_finder/map_view/drag.h"
#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/zoom.h"

namespace coord_finder {
namespace {

PictureControl Loaded() {
  // This is shown at 7000 x 5250 twips, the same 4:3 shape as its pixels.
  PictureControl pic{
      QImage(1600, 1200, QImage::Format_RGB32), true, true, 0, 0, 7000, 5250};
  return pic;
}

PictureControl Measure() {
  // A 375-twip square; without a picture, FitPic takes its proportions.
  PictureControl measure;
  measure.Left = 4320;
  measure.Width = 375;
  measure.Height = 375;
  return measure;
}

TEST(ZoomTest, StepsAboutTheCentreFromTheOldSize) {
  PictureControl pic = Loaded();
  ASSERT_TRUE(GrowPic(pic, ZoomStep));
  // The 700 twips of growth split evenly on both sides: Left -350 and Top -262.5 keep the centre
  // at 3500, 2625.
  EXPECT_EQ(pic.Left, -350);
  EXPECT_EQ(pic.Top, -262.5);
  EXPECT_EQ(pic.Width, 7700);
  EXPECT_EQ(pic.Height, 5775);
  // The shrink is a tenth of 7700, not of 7000, so the width lands at 6930 and Left at -350 + 385
  // = 35.
  ASSERT_TRUE(ShrinkPic(pic, ZoomStep));
  EXPECT_EQ(pic.Left, 35);
  EXPECT_EQ(pic.Width, 6930);
  EXPECT_FLOAT_EQ(pic.Top, 26.25);
  EXPECT_FLOAT_EQ(pic.Height, 5197.5);
}

TEST(ZoomTest, StepsAboutAPointKeepThatPointInPlace) {
  // Geometry after one step, worked by hand: the corner moves by the
  // point's distance from it times the step.
  struct Case {
    bool is_growing;
    float x, y;
    float left, top, width, height;
  };
  // Left moves by the point's distance from the corner times 0.1: x 1000 gives -100, x -2000 gives
  // +200, and shrinking at x 7000 gives +700.
  const Case cases[] = {
      {true, 1000, 500, -100, -50, 7700, 5775},
      {false, 1000, 500, 100, 50, 6300, 4725},
      {true, 0, 0, 0, 0, 7700, 5775},  // the corner stays
      {true, 7000, 5250, -700, -525, 7700, 5775},
      {true, 3500, 2625, -350, -262.5, 7700, 5775},  // the centre: GrowPic
      {true, -2000, 6000, 200, -600, 7700, 5775},    // outside the picture
      {false, 7000, 0, 700, 0, 6300, 4725},
  };
  for (const Case& c : cases) {
    PictureControl pic = Loaded();
    pic.Stretch = false;
    const bool changed = c.is_growing ? GrowPicAt(pic, ZoomStep, c.x, c.y)
                                      : ShrinkPicAt(pic, ZoomStep, c.x, c.y);
    SCOPED_TRACE(::testing::Message()
                 << c.is_growing << " " << c.x << "," << c.y);
    EXPECT_TRUE(changed);
    // A zoom about a point also turns Stretch on.
    EXPECT_TRUE(pic.Stretch);
    EXPECT_FLOAT_EQ(pic.Left, c.left);
    EXPECT_FLOAT_EQ(pic.Top, c.top);
    EXPECT_FLOAT_EQ(pic.Width, c.width);
    EXPECT_FLOAT_EQ(pic.Height, c.height);
  }
}

TEST(ZoomTest, StepsAboutAPointStopAtTheSameBounds) {
  PictureControl big = Loaded();
  // One more step would pass kMaxPicTwips (1.1 > 1.05), so it is refused and nothing moves, just
  // as with GrowPic about the centre.
  big.Width = big.Height = kMaxPicTwips / 1.05f;
  PictureControl before = big;
  EXPECT_FALSE(GrowPicAt(big, ZoomStep, 10, 10));
  EXPECT_FALSE(GrowPic(before, ZoomStep));
  EXPECT_EQ(big.Width, before.Width);
  EXPECT_EQ(big.Left, 0);

  PictureControl small = Loaded();
  // Likewise, 1.05 * 0.9 falls below kMinPicTwips, so the shrink is refused.
  small.Width = small.Height = kMinPicTwips * 1.05f;
  EXPECT_FALSE(ShrinkPicAt(small, ZoomStep, 10, 10));
  EXPECT_EQ(small.Width, kMinPicTwips * 1.05f);
  EXPECT_EQ(small.Left, 0);
}

TEST(ZoomTest, StopsWhereSinglePrecisionWouldDegenerate) {
  PictureControl pic = Loaded();
  int grown = 0;
  while (GrowPic(pic, ZoomStep)) ++grown;
  // Starting from the fitted size, more than 60 growing steps fit before the bound.
  EXPECT_GT(grown, 60);
  const PictureControl largest = pic;
  EXPECT_FALSE(GrowPic(pic, ZoomStep));
  EXPECT_EQ(pic.Width, largest.Width);
  EXPECT_EQ(pic.Left, largest.Left);
  EXPECT_LE(pic.Width, kMaxPicTwips);

  int shrunk = 0;
  while (ShrinkPic(pic, ZoomStep)) ++shrunk;
  // Shrinking from the largest size goes past the starting 7000 and down to the lower bound, so it
  // takes more steps than growing did.
  EXPECT_GT(shrunk, grown);
  EXPECT_GE(pic.Height, kMinPicTwips);
  // Height, the shorter side, meets the lower bound: one more tenth off would take it past
  // kMinPicTwips.
  EXPECT_LT(pic.Height * 0.9f, kMinPicTwips);
  EXPECT_TRUE(std::isfinite(pic.Left) && std::isfinite(pic.Top));
  // Still near the centre it started about.
  EXPECT_NEAR(pic.Left + pic.Width / 2, 3500, 1);
  EXPECT_NEAR(pic.Top + pic.Height / 2, 2625, 1);
}

TEST(ZoomTest, ElongatedPictureCanStillZoomBackIntoRange) {
  // 1 x 4000 pixels: fit makes it 7000 x 28e6 twips, above the upper bound.
  PictureControl pic{
      QImage(1, 4000, QImage::Format_RGB32), true, true, 0, 0, 0, 0};
  PictureControl measure = Measure();
  // Fitting to 7000 wide makes the height 4000 * 7000 = 28e6 twips.
  FitPic(pic, measure, FitWidth);
  EXPECT_FALSE(GrowPic(pic, ZoomStep));
  // Above the upper bound growing is refused, but shrinking is still allowed, so the picture can
  // come back into range.
  EXPECT_TRUE(ShrinkPic(pic, ZoomStep));
}

TEST(FitTest, PutsThePictureBackAfterZoomAndDrag) {
  PictureControl pic = Loaded();
  PictureControl measure = Measure();
  GrowPic(pic, ZoomStep);
  GrowPic(pic, ZoomStep);
  DragState drag;
  StartDrag(drag, 100, 100);
  DragPic(drag, pic, 900, -300);
  FitPic(pic, measure, FitWidth);
  EXPECT_EQ(pic.Left, 0);
  EXPECT_EQ(pic.Top, 0);
  EXPECT_EQ(pic.Width, 7000);
  EXPECT_EQ(pic.Height, 5250);
  // Fitting also leaves the measure hidden.
  EXPECT_FALSE(measure.Visible);
}

TEST(FitTest, WithoutAPictureTakesTheMeasuresOwnProportions) {
  PictureControl pic{QImage(), true, true, -50, 20, 4335, 4695};
  PictureControl measure = Measure();
  FitPic(pic, measure, FitWidth);
  // The square measure makes the height equal the width.
  EXPECT_EQ(pic.Width, 7000);
  EXPECT_EQ(pic.Height, 7000);
  EXPECT_EQ(pic.Left, 0);
}

TEST(DragTest, GrabbedPointFollowsThePointer) {
  PictureControl pic = Loaded();
  DragState drag;
  DragPic(drag, pic, 500, 500);  // no button down: nothing moves
  EXPECT_EQ(pic.Left, 0);

  StartDrag(drag, 1000, 2000);
  DragPic(drag, pic, 1300, 1900);
  // The picture moves by the pointer's travel: 300 right and 100 up.
  EXPECT_EQ(pic.Left, 300);
  EXPECT_EQ(pic.Top, -100);
  // Next move arrives relative to the moved picture.
  DragPic(drag, pic, 1000, 2000);
  // The position arrives relative to the moved picture, so 1000, 2000 is the grabbed point again
  // and nothing moves.
  EXPECT_EQ(pic.Left, 300);

  StartDrag(drag, 0, 0);  // a second button regrabs
  DragPic(drag, pic, -7000, 0);
  // Regrabbed at 0, 0, a move to -7000 takes Left from 300 to -6700.
  EXPECT_EQ(pic.Left, -6700);

  EndDrag(drag);
  EXPECT_EQ(drag.Dragging, 0);
  DragPic(drag, pic, 100, 100);
  // After EndDrag, moves are ignored.
  EXPECT_EQ(pic.Left, -6700);
}

}  // namespace
}  // namespace coord_finder
