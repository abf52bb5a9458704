/*
 * Sets a control's picture, sizing the control to the picture's pixels in twips unless it
 * stretches or the picture is empty, and tests whether a twips point lies on it.
 */
#include "coord_finder/map_view/controls.h"

namespace coord_finder {

void PictureControl::SetPicture(const QImage& picture) {
  Picture = picture;
  if (Stretch || picture.isNull()) return;
  Width = static_cast<float>(picture.width()) * kTwipsPerPicturePixel;
  Height = static_cast<float>(picture.height()) * kTwipsPerPicturePixel;
}

bool PictureControl::IsOnPicture(float x, float y) const {
  return x >= 0 && y >= 0 && x < Width && y < Height;
}

}  // namespace coord_finder
