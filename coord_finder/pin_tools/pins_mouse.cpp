#include "coord_finder/pin_tools/pins_mouse.h"

#include <QApplication>
#include <algorithm>
#include <utility>

#include "coord_finder/map_view/pin_set.h"
#include "coord_finder/tool_host/arrow_step.h"
#include "coord_finder/tool_host/drag_distance.h"
#include "coord_finder/tool_host/main_pic_view.h"
#include "coord_finder/tool_host/pixels.h"
#include "toolkit/twips.h"

namespace coord_finder {

PinsMouse::PinsMouse(PinSet& pins, const PictureControl& pic, MainPicView& view)
    : QObject(&view), pins_(pins), pic_(pic), view_(view), markers_(pic) {
  view_.paint_over = [this](QPainter& painter, const QRect& dirty) {
    markers_.Paint(painter, dirty, pins_.Shown(), pins_.Picture(), selected_);
  };
  // A pin stops on the picture's edge, and one on its right or bottom edge
  // lies on the first place beside it: a press there is still the pin's.
  // Pins lie over the spawns, whose markers beside the picture take presses
  // too.
  view_.takes_press = [this, others = std::move(view_.takes_press)](float x,
                                                                    float y) {
    return IsOnPin(x, y) || (others && others(x, y));
  };
  connect(&pins_, &PinSet::Changed, this, [this] {
    // A pin gone with its number: nothing to show as chosen.
    if (selected_ && *selected_ >= pins_.Count()) selected_.reset();
    // Pins dropped by an undo while one is dragged: the drag ends.
    if (state_ == State::kMoving && (!pin_ || *pin_ >= pins_.Count())) {
      state_ = State::kIdle;
      view_.ReleaseKeys();
    }
    view_.update();
  });
}

QPointF PinsMouse::ViewPoint(float x, float y) const {
  return ViewPixel(pic_, x, y);
}

QPointF PinsMouse::PixelAt(float x, float y) const {
  const QSize picture = pins_.Picture();
  return OnPicture({double{x} / pic_.Width * picture.width(),
                    double{y} / pic_.Height * picture.height()});
}

QPointF PinsMouse::OnPicture(const QPointF& pixel) const {
  const QSize picture = pins_.Picture();
  return {std::clamp(pixel.x(), 0.0, static_cast<double>(picture.width())),
          std::clamp(pixel.y(), 0.0, static_cast<double>(picture.height()))};
}

std::optional<int> PinsMouse::PinAt(float x, float y) const {
  return markers_.PinAt(ViewPoint(x, y), pins_.Pins(), pins_.Picture());
}

bool PinsMouse::IsOnPin(float x, float y) const {
  return PinAt(x, y).has_value();
}

bool PinsMouse::Press(float x, float y, Qt::MouseButton button) {
  if (state_ == State::kMoving) return true;  // the drag goes on
  state_ = State::kIdle;
  pressed_at_ = ViewPoint(x, y);
  pin_ = PinAt(x, y);
  if (button == Qt::RightButton) {
    // The right button still drags the picture; only a click asks.
    state_ = State::kRightPressed;
    return false;
  }
  if (button != Qt::LeftButton || !pin_) return false;
  state_ = State::kPressed;
  return true;
}

void PinsMouse::Move(float x, float y) {
  switch (state_) {
    case State::kPressed:
      if (!IsPastDragDistance(pressed_at_, ViewPoint(x, y))) return;
      state_ = State::kMoving;
      view_.GrabKeys();
      [[fallthrough]];
    case State::kMoving:
      pins_.Preview(*pin_, PixelAt(x, y));
      return;
    case State::kRightPressed:
      if (IsPastDragDistance(pressed_at_, ViewPoint(x, y)))
        state_ = State::kIdle;
      return;
    case State::kIdle:
      return;
  }
}

std::optional<PinsMouse::Click> PinsMouse::Release(float x, float y,
                                                   Qt::MouseButton button) {
  const State state = state_;
  if (state == State::kMoving) {
    // Another button let go during the drag changes nothing.
    if (button != Qt::LeftButton) return std::nullopt;
    state_ = State::kIdle;
    view_.ReleaseKeys();
    pins_.Move(*pin_, PixelAt(x, y));
    return std::nullopt;
  }
  state_ = State::kIdle;
  if (state == State::kRightPressed && button == Qt::RightButton) {
    return Click{pin_};
  }
  return std::nullopt;
}

void PinsMouse::Cancel() {
  if (state_ != State::kMoving) return;
  state_ = State::kIdle;
  view_.ReleaseKeys();
  pins_.EndPreview();
}

bool PinsMouse::PressKey(int key, Qt::KeyboardModifiers modifiers) {
  if (!selected_ || state_ == State::kMoving || pic_.Width <= 0 ||
      pic_.Height <= 0) {
    return false;
  }
  const std::optional<QPoint> step = ArrowStep(key, modifiers);
  if (!step) return false;
  const QSize picture = pins_.Picture();
  const QPointF at = pins_.Pins()[static_cast<std::size_t>(*selected_)].pixel;
  const double to_x = at.x() + step->x() * toolkit::kTwipsPerPixel /
                                   pic_.Width * picture.width();
  const double to_y = at.y() + step->y() * toolkit::kTwipsPerPixel /
                                   pic_.Height * picture.height();
  pins_.Move(*selected_, OnPicture({to_x, to_y}));
  return true;
}

void PinsMouse::Select(std::optional<int> pin) {
  selected_ = pin;
  view_.update();
}

}  // namespace coord_finder
