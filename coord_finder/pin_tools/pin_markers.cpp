/*
 * Draws numbered diamond pins over the picture and finds the pin under a point. Each pin's picture
 * pixel is scaled to the picture control's size and placed in the view. Paint and PinAt both go
 * through ViewPoint, so a pin is hit where it is drawn. Area bounds the diamond and its tag so
 * that a repaint skips pins outside the dirty rectangle.
 */
#include "coord_finder/pin_tools/pin_markers.h"

#include <QFont>
#include <QFontMetrics>
#include <QPen>
#include <QPolygonF>
#include <cmath>

#include "coord_finder/tool_host/pixels.h"

namespace coord_finder {
namespace {

// Room right of the diamond for a tag of up to four digits.
constexpr int kTagWidth = 34;
constexpr int kTagHeight = 16;

}  // namespace

// The pixel is scaled by the control's size over the picture's, then placed by ViewPixel: pixel 50
// of a 100-wide picture on a 3000-wide control gives 1500. An empty picture gives the origin
// instead of a division by zero.
QPointF PinMarkers::ViewPoint(const QPointF& pixel, QSize picture) const {
  if (picture.isEmpty()) return {};
  return ViewPixel(pic_, pixel.x() / picture.width() * pic_.Width,
                   pixel.y() / picture.height() * pic_.Height);
}

// With kRadius 7 the box is 54 by 29 pixels, its top-left at the centre minus (9, 18). That
// reaches from left of the diamond to past the tag and from above the tag to below the diamond.
QRect PinMarkers::Area(const QPointF& at) {
  const QPoint centre = at.toPoint();
  return QRect(centre.x() - kRadius - 2, centre.y() - kTagHeight - 2,
               2 * kRadius + kTagWidth + 6, kTagHeight + kRadius + 6);
}

void PinMarkers::Paint(QPainter& painter, const QRect& dirty,
                       const std::vector<Pin>& pins, QSize picture,
                       std::optional<int> selected) const {
  if (pins.empty() || picture.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const QPointF at = ViewPoint(pins[i].pixel, picture);
    if (!std::isfinite(at.x()) || !std::isfinite(at.y()) ||
        !Area(at).intersects(dirty)) {
      continue;
    }
    const bool is_selected = selected && *selected == static_cast<int>(i);
    const double r = kRadius;
    const QPolygonF diamond({at + QPointF(0, -r), at + QPointF(r, 0),
                             at + QPointF(0, r), at + QPointF(-r, 0)});
    painter.setPen(QPen(Qt::black, is_selected ? 3 : 1.5));
    painter.setBrush(is_selected ? QColor(255, 255, 255) : QColor(0, 220, 255));
    painter.drawPolygon(diamond);
    // The exact spot: a dot in the middle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(at, 1.5, 1.5);
    const QRectF tag(at.x() + r + 1, at.y() - kTagHeight - 1, kTagWidth,
                     kTagHeight);
    const QString number = QString::number(i + 1);
    const QFontMetrics metrics(font);
    // The white box is only as wide as the number plus 6 pixels, not the whole kTagWidth kept free
    // in Area.
    const QRectF text(
        tag.topLeft(),
        QSizeF(metrics.horizontalAdvance(number) + 6, kTagHeight));
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(text);
    painter.drawText(text, Qt::AlignCenter, number);
  }
  painter.restore();
}

std::optional<int> PinMarkers::PinAt(const QPointF& at,
                                     const std::vector<Pin>& pins,
                                     QSize picture) const {
  std::optional<int> nearest;
  // Starts at the hit radius squared, 81 for a kHitRadius of 9, so only pins within it count.
  // Because the test is `<=`, a later pin at the same distance replaces an earlier one.
  double nearest_squared = double{kHitRadius} * kHitRadius;
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const QPointF d = ViewPoint(pins[i].pixel, picture) - at;
    const double squared = d.x() * d.x() + d.y() * d.y();
    if (squared <= nearest_squared) {
      nearest = static_cast<int>(i);
      nearest_squared = squared;
    }
  }
  return nearest;
}

}  // namespace coord_finder
