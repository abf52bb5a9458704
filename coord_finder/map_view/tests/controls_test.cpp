#include "coord_finder/map_view/controls.h"

#include <gtest/gtest.h>

namespace coord_finder {
namespace {

// A pointer is on the picture where the screen pixel it gives the corner of
// is one of the picture's: from the top-left corner up to, not onto, the
// right and bottom edges.
TEST(PictureControlTest, APointerIsOnThePictureUpToItsFarEdges) {
  PictureControl pic;
  pic.Width = 1500;
  pic.Height = 900;
  const struct {
    float x, y;
    bool is_on;
  } cases[] = {
      {0, 0, true},        {1485, 885, true},   {1499.5f, 899.5f, true},
      {1500, 450, false},  {750, 900, false},   {1500, 900, false},
      {-0.5f, 450, false}, {750, -0.5f, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pic.IsOnPicture(c.x, c.y), c.is_on) << c.x << ", " << c.y;
  }
}

}  // namespace
}  // namespace coord_finder
