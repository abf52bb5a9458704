#include "coord_finder/viewer_window/main_pic_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "coord_finder/viewer_window/picture_painter.h"
#include "toolkit/twips.h"

namespace coord_finder {

MainPicView::MainPicView(const PictureControl& pic, QWidget* parent)
    : QWidget(parent), pic_(pic) {
  setMouseTracking(true);
}

void MainPicView::paintEvent(QPaintEvent* /*event*/) {
  // A paint that fails draws nothing; nothing may reach the event loop.
  try {
    QPainter painter(this);
    PaintPicture(painter, pic_, QRectF(rect()));
  } catch (...) {
    return;
  }
}

float MainPicView::XOf(const QMouseEvent& event) const {
  return static_cast<float>(toolkit::PixelsToTwips(event.position().x()) -
                            pic_.Left);
}

float MainPicView::YOf(const QMouseEvent& event) const {
  return static_cast<float>(toolkit::PixelsToTwips(event.position().y()) -
                            pic_.Top);
}

bool MainPicView::IsOnPicture(const QMouseEvent& event) const {
  const float x = XOf(event);
  const float y = YOf(event);
  return x >= 0 && y >= 0 && x < pic_.Width && y < pic_.Height;
}

void MainPicView::mousePressEvent(QMouseEvent* event) {
  if (!is_holding_mouse_ && !IsOnPicture(*event)) {
    event->ignore();
    return;
  }
  is_holding_mouse_ = true;
  if (on_mouse_down) {
    on_mouse_down(XOf(*event), YOf(*event));
  }
}

void MainPicView::mouseMoveEvent(QMouseEvent* event) {
  const bool is_ours = is_holding_mouse_ || (event->buttons() == Qt::NoButton &&
                                             IsOnPicture(*event));
  if (!is_ours) {
    event->ignore();
    return;
  }
  if (on_mouse_move) {
    on_mouse_move(XOf(*event), YOf(*event));
  }
}

void MainPicView::mouseReleaseEvent(QMouseEvent* event) {
  if (!is_holding_mouse_) {
    event->ignore();
    return;
  }
  is_holding_mouse_ = event->buttons() != Qt::NoButton;
  if (on_mouse_up) {
    on_mouse_up(XOf(*event), YOf(*event));
  }
}

void MainPicView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double-click is reported as the double-click
  // alone; the press and release around it come as usual.
  if (!is_holding_mouse_ && !IsOnPicture(*event)) {
    event->ignore();
    return;
  }
  is_holding_mouse_ = true;
  if (on_double_click) on_double_click();
}

}  // namespace coord_finder
