#pragma once

#include <QPainter>
#include <QRectF>

#include "coord_finder/map_view/controls.h"

namespace coord_finder {

// Draws the part of `pic`, stretched to its twips geometry, that falls inside
// `view` (pixels of the painter). Only the visible part is touched, so time
// and memory do not grow with the zoom.
void PaintPicture(QPainter& painter, const PictureControl& pic,
                  const QRectF& view);

}  // namespace coord_finder
