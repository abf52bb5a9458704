/*
 * Converts between the model's twips and view pixels, for rectangles, points and sizes.
 */
#include "coord_finder/tool_host/pixels.h"

#include <algorithm>

#include "toolkit/twips.h"

namespace coord_finder {

QRect PixelRect(double left, double top, double width, double height) {
  // Each value is converted on its own; a negative width or height becomes zero.
  return {toolkit::TwipsToPixels(left), toolkit::TwipsToPixels(top),
          std::max(0, toolkit::TwipsToPixels(width)),
          std::max(0, toolkit::TwipsToPixels(height))};
}

QRectF PixelRectF(double left, double top, double width, double height) {
  const double k = toolkit::kTwipsPerPixel;
  return {left / k, top / k, width / k, height / k};
}

QPointF ViewPixel(const PictureControl& pic, double x, double y) {
  // The picture's corner is added before dividing, turning picture-relative twips into view
  // pixels.
  return QPointF(x + pic.Left, y + pic.Top) / toolkit::kTwipsPerPixel;
}

QSizeF PixelSize(const PictureControl& pic) {
  return QSizeF(pic.Width, pic.Height) / toolkit::kTwipsPerPixel;
}

QSizeF TwipsSize(QSize pixels) {
  return QSizeF(pixels) * toolkit::kTwipsPerPixel;
}

}  // namespace coord_finder
