#include "coord_finder/tool_host/main_pic_view.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "coord_finder/tool_host/main_pic_accessible.h"
#include "coord_finder/tool_host/picture_painter.h"
#include "toolkit/twips.h"

namespace coord_finder {

MainPicView::MainPicView(const PictureControl& pic, QWidget* parent)
    : QWidget(parent), pic_(pic) {
  setMouseTracking(true);
  // A click on the picture takes the keyboard from the readout's boxes, so
  // that the window's shortcuts (Undo among them) reach the window; Tab
  // reaches it too, for the spawns' keys.
  setFocusPolicy(Qt::StrongFocus);
  MainPicAccessible::Install();
}

bool MainPicView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  QString tip;
  // A tip that fails shows none; nothing may reach the event loop.
  try {
    if (tool_tip) tip = tool_tip(XOf(help->pos()), YOf(help->pos()));
  } catch (...) {
    tip.clear();
  }
  if (tip.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), tip, this);
  }
  return true;
}

void MainPicView::paintEvent(QPaintEvent* event) {
  // A paint that fails draws nothing; nothing may reach the event loop.
  try {
    QPainter painter(this);
    if (!paint_layer || !paint_layer(painter, event->rect())) {
      // Qt clips to the region due; the picture is placed as for a whole
      // paint, so a part drawn alone matches it.
      PaintPicture(painter, pic_, QRectF(rect()));
    }
    if (paint_over) paint_over(painter, event->rect());
    if (is_focus_shown_ && hasFocus()) {
      // Dark outside and the highlight inside, so that it shows on any
      // picture.
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(Qt::black, 1));
      painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
      painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
      painter.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
  } catch (...) {
    return;
  }
}

void MainPicView::focusInEvent(QFocusEvent* event) {
  // The window coming back keeps what the focus showed before.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
    is_focus_shown_ = reason == Qt::TabFocusReason ||
                      reason == Qt::BacktabFocusReason ||
                      reason == Qt::ShortcutFocusReason;
  }
  update();
  QWidget::focusInEvent(event);
}

void MainPicView::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void MainPicView::keyPressEvent(QKeyEvent* event) {
  if (!is_grabbing_keys_) {
    if (on_key_press && on_key_press(event->key(), event->modifiers())) {
      event->accept();
    } else {
      QWidget::keyPressEvent(event);
    }
    return;
  }
  event->accept();
  if (on_key) on_key(event->key());
}

void MainPicView::GrabKeys() {
  is_grabbing_keys_ = true;
  grabKeyboard();
}

void MainPicView::ReleaseKeys() {
  if (!is_grabbing_keys_) return;
  is_grabbing_keys_ = false;
  releaseKeyboard();
}

float MainPicView::XOf(const QPointF& position) const {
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
  return pic_.IsOnPicture(XOf(event), YOf(event));
}

void MainPicView::mousePressEvent(QMouseEvent* event) {
  mouse_modifiers_ = event->modifiers();
  if (is_focus_shown_) {
    is_focus_shown_ = false;
    update();
  }
  if (!is_holding_mouse_ && !IsOnPicture(*event) &&
      !(takes_press && takes_press(XOf(*event), YOf(*event)))) {
    event->ignore();
    return;
  }
  is_holding_mouse_ = true;
  if (on_mouse_down) {
    on_mouse_down(XOf(*event), YOf(*event), event->button());
  }
}

void MainPicView::mouseMoveEvent(QMouseEvent* event) {
  mouse_modifiers_ = event->modifiers();
  const bool is_ours = is_holding_mouse_ || (event->buttons() == Qt::NoButton &&
                                             IsOnPicture(*event));
  if (!is_ours) {
    event->ignore();
    return;
  }
  if (on_mouse_move) {
    on_mouse_move(XOf(*event), YOf(*event),
                  event->buttons().testFlag(Qt::LeftButton) ? Qt::LeftButton
                                                            : Qt::NoButton);
  }
}

void MainPicView::mouseReleaseEvent(QMouseEvent* event) {
  mouse_modifiers_ = event->modifiers();
  if (!is_holding_mouse_) {
    event->ignore();
    return;
  }
  is_holding_mouse_ = event->buttons() != Qt::NoButton;
  if (on_mouse_up) {
    on_mouse_up(XOf(*event), YOf(*event), event->button());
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
  wheel_eighths_ += event->angleDelta().y();
  const int steps = wheel_eighths_ / kNotch;
  wheel_eighths_ -= steps * kNotch;
  event->accept();
  if (steps != 0 && on_wheel) {
    on_wheel(XOf(event->position()), YOf(event->position()), steps);
  }
}

}  // namespace coord_finder
