#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include "coord_finder/map_view/controls.h"

namespace coord_finder {

// Twips to whole pixels for placing widgets; a marker or size of any
// magnitude gives a defined rectangle.
QRect PixelRect(double left, double top, double width, double height);

// Twips to fractional pixels, for drawing.
QRectF PixelRectF(double left, double top, double width, double height);

// The point of the picture's view, in fractional pixels, at x, y twips from
// the picture's corner: where the mouse's positions and the markers meet.
QPointF ViewPixel(const PictureControl& pic, double x, double y);

// The picture's size as shown, in fractional pixels.
QSizeF PixelSize(const PictureControl& pic);

// A widget's size in twips, as the picture's geometry is kept.
QSizeF TwipsSize(QSize pixels);

}  // namespace coord_finder
