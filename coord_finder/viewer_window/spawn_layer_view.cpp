#include "coord_finder/viewer_window/spawn_layer_view.h"

#include <QApplication>
#include <QToolTip>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/viewer_window/main_pic_view.h"
#include "toolkit/core/conversions.h"
#include "toolkit/twips.h"

namespace coord_finder {

SpawnLayerView::SpawnLayerView(SpawnLayer& layer, const PictureControl& pic,
                               MainPicView& view)
    : QObject(&view),
      layer_(layer),
      pic_(pic),
      view_(view),
      markers_(layer, pic) {
  view_.paint_layer = [this](QPainter& painter, const QRect& dirty) {
    return markers_.Paint(painter, dirty, view_.size());
  };
  view_.tool_tip = [this](float x, float y) { return ToolTip(x, y); };
  const auto anew = [this] {
    // The spawn moved has gone, or lies elsewhere now.
    if (state_ != State::kIdle) StopMoving();
    state_ = State::kIdle;
    markers_.ForgetAll();
    QToolTip::hideText();
    view_.update();
  };
  connect(&layer_, &SpawnLayer::MapChanged, this, anew);
  connect(&layer_, &SpawnLayer::PositionsChanged, this, anew);
  connect(
      &layer_, &SpawnLayer::SpawnChanged, this,
      [this](int, std::optional<QPointF> before, std::optional<QPointF> after) {
        // A tip would show values the spawn no longer has, or none there.
        QToolTip::hideText();
        Repaint(markers_.ForgetAround(before) | markers_.ForgetAround(after));
      });
}

QPointF SpawnLayerView::ViewPoint(float x, float y) const {
  return QPointF(double{x} + pic_.Left, double{y} + pic_.Top) /
         toolkit::kTwipsPerPixel;
}

std::optional<int> SpawnLayerView::SpawnAt(float x, float y) const {
  if (!layer_.IsOpen()) return std::nullopt;
  return layer_.SpawnNear(
      QPointF(x, y) / toolkit::kTwipsPerPixel,
      QSizeF(pic_.Width, pic_.Height) / toolkit::kTwipsPerPixel,
      SpawnMarkers::kHitRadius);
}

bool SpawnLayerView::IsPastDragDistance(const QPointF& from,
                                        const QPointF& to) const {
  return (to - from).manhattanLength() >= QApplication::startDragDistance();
}

void SpawnLayerView::Repaint(const QRect& rect) {
  if (!rect.isEmpty()) view_.update(rect);
}

bool SpawnLayerView::Press(float x, float y, Qt::MouseButton button) {
  if (state_ == State::kMoving) return true;  // the move goes on
  state_ = State::kIdle;
  const std::optional<int> spawn = SpawnAt(x, y);
  if (!spawn || (button != Qt::LeftButton && button != Qt::RightButton)) {
    return false;
  }
  spawn_ = *spawn;
  pressed_at_ = ViewPoint(x, y);
  state_ = button == Qt::LeftButton ? State::kPressed : State::kRightPressed;
  // The right button still drags the picture, as it always has.
  return button == Qt::LeftButton;
}

void SpawnLayerView::Move(float x, float y) {
  const QPointF at = ViewPoint(x, y);
  switch (state_) {
    case State::kPressed:
      if (!IsPastDragDistance(pressed_at_, at)) return;
      state_ = State::kMoving;
      view_.GrabKeys();
      Repaint(markers_.Drag(spawn_, at));
      return;
    case State::kMoving:
      Repaint(markers_.Drag(spawn_, at));
      return;
    case State::kRightPressed:
      // A drag of the picture, no click.
      if (IsPastDragDistance(pressed_at_, at)) state_ = State::kIdle;
      return;
    case State::kIdle:
      return;
  }
}

std::optional<int> SpawnLayerView::Release(float x, float y,
                                           Qt::MouseButton button) {
  const State state = state_;
  const int spawn = spawn_;
  if (state == State::kMoving) {
    // Another button let go during the move changes nothing.
    if (button != Qt::LeftButton) return std::nullopt;
    StopMoving();
    state_ = State::kIdle;
    if (const auto world =
            layer_.WorldAtPointer(x, y, pic_.Width, pic_.Height)) {
      layer_.Move(spawn, world->x, world->y);
    }
    return std::nullopt;
  }
  state_ = State::kIdle;
  if (state == State::kRightPressed && button == Qt::RightButton) return spawn;
  return std::nullopt;
}

void SpawnLayerView::Cancel() {
  if (state_ != State::kMoving) return;
  StopMoving();
  state_ = State::kIdle;
}

void SpawnLayerView::StopMoving() {
  view_.ReleaseKeys();
  Repaint(markers_.Drag(std::nullopt));
}

QString SpawnLayerView::ToolTip(float x, float y) const {
  const std::optional<int> spawn = SpawnAt(x, y);
  if (!spawn) return {};
  const tarnwell::SpawnPoint& point = layer_.Spawn(*spawn);
  return QStringLiteral("Spawn %1\nX: %2\nY: %3\nZ: %4")
      .arg(*spawn)
      .arg(toolkit::NumberToText(point.x), toolkit::NumberToText(point.y),
           toolkit::NumberToText(point.z));
}

}  // namespace coord_finder
