#include "coord_finder/viewer_window/picture_area.h"

namespace coord_finder {

void PictureArea::SetBox(const PicArea& box) {
  box_ = box;
  now_ = box;
}

PicArea PictureArea::Of(QSize window, QSize shown) const {
  if (window == requested_) return *box_;
  // The widget's size at the window's own size: the menus and the status
  // line take the same there.
  const QSize own = requested_ - (window - shown);
  if (own.width() <= 0 || own.height() <= 0 || shown.isEmpty()) return *box_;
  return {box_->Width * shown.width() / own.width(),
          box_->Height * shown.height() / own.height()};
}

}  // namespace coord_finder
