/*
 * Moves a picture under the pointer between StartDrag and EndDrag, shifting it by how far the
 * pointer has travelled from its grab point.
 */
#include "coord_finder/map_view/drag.h"

namespace coord_finder {

void StartDrag(DragState& drag, float x, float y) {
  drag.Dragging = 1;
  drag.DragX = x;
  drag.DragY = y;
}

void DragPic(const DragState& drag, PictureControl& pic, float x, float y) {
  if (drag.Dragging != 1) return;
  // Example: grabbed at DragX 100 and the pointer now at 130, Left grows by 30, so the grabbed
  // point is under the pointer again.
  pic.Left = static_cast<float>(double{pic.Left} - (double{drag.DragX} - x));
  pic.Top = static_cast<float>(double{pic.Top} - (double{drag.DragY} - y));
}

void EndDrag(DragState& drag) { drag.Dragging = 0; }

}  // namespace coord_finder
