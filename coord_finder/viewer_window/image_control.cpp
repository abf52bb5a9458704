/*
 * Draws a picture either at its natural size in the corner or stretched to the widget's size. The
 * stretched copy is cached and made again only when the device size or the picture changes. A
 * separate marker widget paints a red ring and lets the mouse through.
 */
#include "coord_finder/viewer_window/image_control.h"

#include <QPainter>

namespace coord_finder {

ImageControl::ImageControl(bool is_stretched, QWidget* parent)
    : QWidget(parent), is_stretched_(is_stretched) {}

void ImageControl::SetPicture(const QImage& picture) {
  picture_ = picture;
  // Dropping the cached copy makes the next paint rescale from the new picture, even when the
  // widget's size is unchanged.
  scaled_ = QImage();
  update();
}

void ImageControl::paintEvent(QPaintEvent* /*event*/) {
  // A paint that fails draws nothing; nothing may reach the event loop.
  try {
    Paint();
  } catch (...) {
    return;
  }
}

void ImageControl::Paint() {
  if (picture_.isNull()) return;
  QPainter painter(this);
  if (!is_stretched_) {
    painter.drawImage(QPoint(0, 0), picture_);
    return;
  }
  // Scaled in device pixels: a 300 by 200 widget at ratio 2 gets a 600 by 400 image, drawn back at
  // 300 by 200 logical pixels.
  const QSize device_size = size() * devicePixelRatio();
  if (scaled_.size() != device_size) {
    scaled_ = picture_.scaled(device_size, Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation);
    scaled_.setDevicePixelRatio(devicePixelRatio());
  }
  painter.drawImage(QPoint(0, 0), scaled_);
}

MarkerShape::MarkerShape(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MarkerShape::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(255, 0, 0), 2));
  painter.setBrush(Qt::NoBrush);
  // Inset by one pixel, so that the 2-pixel pen, centred on the path, stays inside the widget.
  painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

}  // namespace coord_finder
