/*
 * Paints the app icon at any square side. Grid line positions are worked out on a 32-unit design,
 * scaled to the side and snapped to whole pixels. The pin is antialiased and drawn in design units
 * under a painter scale. DrawAppIcon paints the grid before the pin, so the pin lies on top. It
 * ends the painter before returning, so all painting is done when the image is copied out.
 */
#include "tools/icon/icon_painter.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "tools/icon/ico_writer.h"

namespace icon {
namespace {

// The drawing is laid out on a 32-unit square.
constexpr double kDesignSide = 32;

void DrawGrid(QPainter& painter, int side) {
  const double scale = side / kDesignSide;
  // Lines stay whole pixels wide at every size, so they never blur.
  const int width = std::max(1, static_cast<int>(std::lround(scale)));
  painter.fillRect(0, 0, side, side, QColor(0xE9, 0xE2, 0xC4));
  const QColor grid(0x6C, 0x8F, 0x6A);
  // Lines fall at design units 3, 10, 17, 24 and 31; at side 16 these floor to pixels 1, 5, 8, 12
  // and 15.
  for (int line = 3; line < kDesignSide; line += 7) {
    const int at = static_cast<int>(std::floor(line * scale));
    painter.fillRect(at, 0, width, side, grid);
    painter.fillRect(0, at, side, width, grid);
  }
  const QColor border(0x40, 0x40, 0x40);
  // The border is painted after the grid, so it covers grid lines that land on the edge, such as
  // pixel 15 at side 16.
  painter.fillRect(0, 0, side, width, border);
  painter.fillRect(0, side - width, side, width, border);
  painter.fillRect(0, 0, width, side, border);
  painter.fillRect(side - width, 0, width, side, border);
}

void DrawPin(QPainter& painter, int side) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  // From here on every coordinate is in design units, whatever the side.
  painter.scale(side / kDesignSide, side / kDesignSide);

  // A soft shadow where the pin meets the map.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 70));
  painter.drawEllipse(QRectF(12.5, 26.5, 9, 3.5));

  QPainterPath pin;
  pin.moveTo(16, 28.5);
  pin.cubicTo(12, 21, 7.5, 17, 7.5, 11.5);
  pin.arcTo(QRectF(7.5, 3, 17, 17), 180, -180);
  pin.cubicTo(24.5, 17, 20, 21, 16, 28.5);
  pin.closeSubpath();
  painter.setPen(QPen(QColor(0x5A, 0x0A, 0x0A), 1.2));
  painter.setBrush(QColor(0xD3, 0x2F, 0x2F));
  painter.drawPath(pin);

  painter.setPen(QPen(QColor(0x5A, 0x0A, 0x0A), 1));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QRectF(12.5, 8, 7, 7));
}

}  // namespace

QImage DrawAppIcon() { return DrawAppIcon(kIconSide); }

QImage DrawAppIcon(int side) {
  // The format has no alpha, and the grid's first fill covers every pixel.
  QImage image(side, side, QImage::Format_RGB32);
  QPainter painter(&image);
  DrawGrid(painter, side);
  DrawPin(painter, side);
  painter.end();
  return image;
}

}  // namespace icon
