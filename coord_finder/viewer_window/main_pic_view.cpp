/*
 * Turns the widget's mouse and wheel events into callbacks in twips from the picture's corner. It
 * paints the picture through PaintPicture over its whole rectangle. A press or double-click on the
 * picture starts a hold, and while it lasts later moves and the release come through from
 * anywhere. Without a hold, presses off the picture and moves with a button down are ignored, so
 * they pass on. Wheel turns add up until they make whole notches.
 */
#include "coord_finder/viewer_window/main_pic_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "coord_finder/viewer_window/picture_painter.h"
#include "toolkit/twips.h"

namespace coord_finder {

MainPicView::MainPicView(const PictureControl& pic, QWidget* parent)
    : QWidget(parent), pic_(pic) {
  // Tracking delivers moves with no button down, so the callbacks hear the pointer merely passing
  // over the picture.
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

float MainPicView::XOf(const QPointF& position) const {
  // Subtracting Left measures from the picture's corner; a picture dragged left, with a negative
  // Left, makes x larger than the pointer's own twips.
  return static_cast<float>(toolkit::PixelsToTwips(position.x()) - pic_.Left);
}

float MainPicView::YOf(const QPointF& position) const {
  return static_cast<float>(toolkit::PixelsToTwips(position.y()) - pic_.Top);
}

float MainPicView::XOf(const QMouseEvent& event) const {
  return XOf(event.position());
}

float MainPicView::YOf(const QMouseEvent& event) const {
  return YOf(event.position());
}

bool MainPicView::IsOnPicture(const QMouseEvent& event) const {
  const float x = XOf(event);
  const float y = YOf(event);
  // The test is half-open: a point at exactly Width or Height twips lies off the picture.
  return x >= 0 && y >= 0 && x < pic_.Width && y < pic_.Height;
}

void MainPicView::mousePressEvent(QMouseEvent* event) {
  // While held, a second button's press is reported even off the picture.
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
  // A drag that began off the picture is never taken up, even once it crosses onto it.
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
  // The hold lasts while any other button is still down, so a two-button drag keeps its moves.
  is_holding_mouse_ = event->buttons() != Qt::NoButton;
  if (on_mouse_up) {
    // The release is reported wherever it happens, so a hold always sees its end.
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

void MainPicView::wheelEvent(QWheelEvent* event) {
  // A notch turns the wheel 15 degrees, reported in eighths of a degree.
  constexpr int kNotch = 120;
  // Two turns of 60 give 0 steps and then 1, with 0 left over; a turn of -130 gives -1 step, since
  // the division truncates toward zero, with -10 kept.
  wheel_eighths_ += event->angleDelta().y();
  const int steps = wheel_eighths_ / kNotch;
  wheel_eighths_ -= steps * kNotch;
  // Accepted even when no whole notch is made yet, so the turn does not pass on to the parent.
  event->accept();
  if (steps != 0 && on_wheel) {
    on_wheel(XOf(event->position()), YOf(event->position()), steps);
  }
}

}  // namespace coord_finder
