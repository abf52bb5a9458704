#include "coord_finder/viewer_window/picture_area.h"

#include <algorithm>

#include "toolkit/twips.h"

namespace coord_finder {

void PictureArea::SetBox(const PicArea& box) {
  box_ = box;
  now_ = box;
}

PicArea PictureArea::Of(QSize window) const {
  if (window == requested_) return *box_;
  // Never less than a pixel a side, however small the window is made.
  const QSize grown = window - requested_;
  const double pixel = toolkit::kTwipsPerPixel;
  return {std::max(pixel, box_->Width + grown.width() * pixel),
          std::max(pixel, box_->Height + grown.height() * pixel)};
}

}  // namespace coord_finder
