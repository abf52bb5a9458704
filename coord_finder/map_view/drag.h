#pragma once

#include "coord_finder/map_view/controls.h"

namespace coord_finder {

// The picture's drag: 1 while a button is down on it, with the grab point in
// twips from the picture's corner.
struct DragState {
  int Dragging = 0;
  float DragX = 0;
  float DragY = 0;
};

// Any button down on the picture starts a drag, or regrabs during one.
void StartDrag(DragState& drag, float x, float y);

// While dragging, moves the picture so that the grabbed point follows the
// pointer at x, y (twips from the picture's corner before this move).
void DragPic(const DragState& drag, PictureControl& pic, float x, float y);

// Releasing any button ends the drag.
void EndDrag(DragState& drag);

}  // namespace coord_finder
