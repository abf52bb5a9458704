#pragma once

#include <QRect>
#include <QRectF>

namespace coord_finder {

// Twips to whole pixels for placing widgets; a marker or size of any
// magnitude gives a defined rectangle.
QRect PixelRect(double left, double top, double width, double height);

// Twips to fractional pixels, for drawing.
QRectF PixelRectF(double left, double top, double width, double height);

}  // namespace coord_finder
