/*
 * Tests the readout that turns a place on the shown picture into a world coordinate, the
 * double-click that freezes it, and MarkCord, which asks for X then Y and moves the marker to that
 * world spot. Isle gives a world 4000 wide and 3000 high with offsets 2000 and 1500, kept as text
 * as in a MapView.
 */
#include "coord_finder/map_view/readout.h"

#include <gtest/gtest.h>

#include "toolkit/core/conversions.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace coord_finder {
namespace {

// From -2000 at the left edge to 2000 at the right, and from -1500 at the top to 1500 at the
// bottom.
MapView Isle() { return {"Isle", "isle.png", "4000", "3000", "2000", "1500"}; }

// The cases give span x pos / size - offset, with the fraction pos / size held as a float. 700 /
// 7000 as a float is 0.100000001490116..., so a span of 1000 gives 100.00000149011612.
TEST(ReadoutTest, RoundsTheFractionToSinglePrecisionFirst) {
  struct Case {
    double span, offset;
    float pos, size;
    double world;
  };
  const Case cases[] = {
      {1000, 0, 700, 7000, 100.00000149011612},  // a tenth, not 100
      {4000, 2000, 0, 7000, -2000},              // left edge
      {4000, 2000, 7000, 7000, 2000},            // right edge
      {3000, 1500, 0, 5250, -1500},              // top edge
      {3000, 1500, 5250, 5250, 1500},            // bottom edge
      {-4000, 0, 7000, 7000, -4000},             // a negative span runs back
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorldAt(c.span, c.offset, c.pos, c.size), c.world)
        << c.pos << " of " << c.size;
  }
  // Fifteen significant digits leave the float's error in sight.
  EXPECT_EQ(toolkit::NumberToText(WorldAt(1000, 0, 700, 7000),
                                  QLocale(QLocale::English))
                .toStdString(),
            "100.000001490116");
}

// 3500 of 7000 is the middle: 4000 x 0.5 - 2000 = 0.
TEST(ReadoutTest, TextsComeFromTheMapView) {
  const MapView view = Isle();
  EXPECT_EQ(ReadoutX(view, 3500, 7000), toolkit::NumberToText(0));
  EXPECT_EQ(ReadoutY(view, 5250, 5250), toolkit::NumberToText(1500));
}

// Live and frozen swap; off stays off.
TEST(ReadoutTest, DoubleClickFreezesAndResumes) {
  int mode = kReadoutLive;
  ToggleReadout(mode);
  EXPECT_EQ(mode, kReadoutFrozen);
  ToggleReadout(mode);
  EXPECT_EQ(mode, kReadoutLive);
  mode = kReadoutOff;
  ToggleReadout(mode);
  EXPECT_EQ(mode, kReadoutOff);
}

class MarkCordTest : public ::testing::Test {
 protected:
  // The marker is 255 wide, so its centre is 127.5 from its corner. It starts hidden at 4320, 960
  // so that an untouched marker can be told apart.
  void SetUp() override {
    pic_ = {QImage(), true, true, 0, 0, 7000, 5250};
    shape_ = {false, 4320, 960, 255, 255};
  }

  void Mark(const char* x, const char* y) {
    dialogs_.input_answers = {x, y};
    MarkCord(shape_, pic_, Isle(), dialogs_);
  }

  PictureControl pic_;
  ShapeControl shape_;
  toolkit::ScriptedDialogs dialogs_{"Ostravel"};
};

// X 0 is the fraction (0 + 2000) / 4000 = 0.5 of 7000, which is 3500; Y 0 is 0.5 of 5250, which is
// 2625. Both then take off half the marker.
TEST_F(MarkCordTest, CentresTheMarkerWhereTheReadoutShowsTheCoordinates) {
  Mark("0", "0");
  ASSERT_EQ(dialogs_.calls.size(), 2u);
  EXPECT_EQ(dialogs_.calls[0].text, "X Cord");
  EXPECT_EQ(dialogs_.calls[1].text, "Y Cord");
  EXPECT_EQ(dialogs_.calls[0].title, "Ostravel");
  EXPECT_TRUE(shape_.Visible);
  EXPECT_EQ(shape_.Left, 3500 - 127.5);
  EXPECT_EQ(shape_.Top, 2625 - 127.5);
  const float centre_x = shape_.Left + shape_.Width / 2;
  EXPECT_NEAR(WorldAt(4000, 2000, centre_x, pic_.Width), 0, 1e-3);
}

TEST_F(MarkCordTest, MinusOffsetIsTheLeftEdge) {
  Mark("-2000", "-1500");
  EXPECT_EQ(shape_.Left, -127.5);
  EXPECT_EQ(shape_.Top, -127.5);
}

// X 1000 is (1000 + 2000) / 4000 = 0.75 of 14000, which is 10500, moved by the picture's Left of
// -1000. Y 750 is 0.75 of 10500, which is 7875, plus Top 300.
TEST_F(MarkCordTest, FollowsThePictureAfterAPanOrZoom) {
  pic_ = {QImage(), true, true, -1000, 300, 14000, 10500};
  Mark("1000", "750");
  EXPECT_EQ(shape_.Left, 10500 - 1000 - 127.5);
  EXPECT_EQ(shape_.Top, 7875 + 300 - 127.5);
}

// Both prompts are still asked when the first answer is no number.
TEST_F(MarkCordTest, AnswerThatIsNoNumberLeavesTheMarker) {
  const char* const cases[][2] = {{"abc", "5"}, {"5", ""}, {"", ""}};
  for (const auto& c : cases) {
    // Cleared each time, so the count is for this case alone.
    dialogs_.calls.clear();
    Mark(c[0], c[1]);
    EXPECT_EQ(dialogs_.calls.size(), 2u) << c[0] << "," << c[1];
    EXPECT_FALSE(shape_.Visible);
    EXPECT_EQ(shape_.Left, 4320);
    EXPECT_EQ(shape_.Top, 960);
  }
}

}  // namespace
}  // namespace coord_finder
