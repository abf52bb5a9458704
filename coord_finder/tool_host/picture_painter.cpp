/*
 * Draws only the visible piece of a picture control's image, mapping the clipped target back to
 * the matching source rectangle.
 */
#include "coord_finder/tool_host/picture_painter.h"

#include "coord_finder/tool_host/pixels.h"

namespace coord_finder {

void PaintPicture(QPainter& painter, const PictureControl& pic,
                  const QRectF& view) {
  if (!pic.Visible || pic.Picture.isNull()) return;
  if (!(pic.Width > 0 && pic.Height > 0)) return;
  const QRectF placed = PixelRectF(pic.Left, pic.Top, pic.Width, pic.Height);
  const QRectF target = placed.intersected(view);
  if (!(target.width() > 0 && target.height() > 0)) return;

  // This is image pixels per view pixel. For example, a 200-wide image placed 400 view pixels wide
  // gives sx 0.5, so a target 100 pixels in from the left reads from source x 50.
  const double sx = pic.Picture.width() / placed.width();
  const double sy = pic.Picture.height() / placed.height();
  const QRectF source((target.left() - placed.left()) * sx,
                      (target.top() - placed.top()) * sy, target.width() * sx,
                      target.height() * sy);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, pic.Picture, source);
  painter.restore();
}

}  // namespace coord_finder
