#pragma once

#include <QPointF>
#include <QSize>
#include <optional>

#include "coord_finder/map_view/area.h"

namespace coord_finder {

// Where the window shows the picture as the window's size changes. At the
// size the program last gave the window, it is exactly the box that the
// picture was fitted into when its view was loaded, whatever the frame and
// the rounding to pixels add; resized or maximised by the user, it is that
// box grown or shrunk by as many pixels as the window's room for it (the
// window less the docks beside the picture), side by side, so the room
// around the picture stays as it was. Before any view is loaded there is
// none.
class PictureArea {
 public:
  // A view's picture was fitted into `box`; the area is that box now.
  void SetBox(const PicArea& box);
  bool HasBox() const { return box_.has_value(); }
  const PicArea& box() const { return *box_; }

  // The program gave the window `size` pixels of room for the picture, its
  // frame and the docks beside the picture left out.
  void SetRequested(QSize size) { requested_ = size; }

  // The area of a window with `window` pixels of room, its frame and the
  // docks beside the picture left out. Needs a box.
  PicArea Of(QSize window) const;

  // The area the picture was last shown in, and the middle of what showed
  // it (twips in the window).
  const PicArea& now() const { return now_; }
  const QPointF& centre() const { return centre_; }
  void set_now(const PicArea& area, const QPointF& centre) {
    now_ = area;
    centre_ = centre;
  }

 private:
  std::optional<PicArea> box_;
  PicArea now_;
  QPointF centre_;
  QSize requested_;
};

}  // namespace coord_finder
