#pragma once

#include <QImage>

#include "toolkit/twips.h"

namespace coord_finder {

// Twips per pixel of a picture's natural size.
inline constexpr float kTwipsPerPicturePixel =
    static_cast<float>(toolkit::kTwipsPerPixel);

// An image control as the model sees it: a picture and single-precision
// twips geometry that may take any value zoom and drag produce. The window
// only draws what this holds.
struct PictureControl {
  QImage Picture;
  bool Stretch = false;
  bool Visible = true;
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;

  // Without Stretch the control takes the picture's natural size; an empty
  // picture leaves the size as it was.
  void SetPicture(const QImage& picture);

  // Whether a pointer at x, y twips from the control's corner, as the mouse
  // events give it (a screen pixel's corner), is on the picture: the one
  // rule for the picture's presses and the pins' menu. The screen pixel
  // there must be one of the picture's, so the right and bottom edges, the
  // first places beside it, are not on it.
  bool IsOnPicture(float x, float y) const;
};

// The marker shape: geometry and visibility only.
struct ShapeControl {
  bool Visible = false;
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
};

}  // namespace coord_finder
