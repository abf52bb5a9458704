#include "tools/icon/icon_painter.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "tools/icon/ico_writer.h"

namespace icon {
namespace {

void DrawGrid(QPainter& painter) {
  painter.fillRect(0, 0, kIconSide, kIconSide, QColor(0xE9, 0xE2, 0xC4));
  painter.setPen(QPen(QColor(0x6C, 0x8F, 0x6A), 1));
  for (int line = 3; line < kIconSide; line += 7) {
    painter.drawLine(line, 0, line, kIconSide - 1);
    painter.drawLine(0, line, kIconSide - 1, line);
  }
  painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
  painter.drawRect(0, 0, kIconSide - 1, kIconSide - 1);
}

void DrawPin(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, true);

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

QImage DrawAppIcon() {
  QImage image(kIconSide, kIconSide, QImage::Format_RGB32);
  QPainter painter(&image);
  DrawGrid(painter);
  DrawPin(painter);
  painter.end();
  return image;
}

}  // namespace icon
