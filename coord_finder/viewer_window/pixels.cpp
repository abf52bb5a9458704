/*
 * Turns twip rectangles into pixels, whole ones for placing widgets or fractional ones for
 * drawing.
 */
#include "coord_finder/viewer_window/pixels.h"

#include <algorithm>

#include "toolkit/twips.h"

namespace coord_finder {

QRect PixelRect(double left, double top, double width, double height) {
  // A negative width or height becomes zero, so the rectangle is never inverted.
  return {toolkit::TwipsToPixels(left), toolkit::TwipsToPixels(top),
          std::max(0, toolkit::TwipsToPixels(width)),
          std::max(0, toolkit::TwipsToPixels(height))};
}

QRectF PixelRectF(double left, double top, double width, double height) {
  const double k = toolkit::kTwipsPerPixel;
  return {left / k, top / k, width / k, height / k};
}

}  // namespace coord_finder
