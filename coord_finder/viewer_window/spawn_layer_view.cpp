/*
 * Lets the user drag a spawn's marker across the picture and right-click one for its menu, by
 * giving the picture view its painting, tool tips and press test and by following a small state
 * machine. A left press on a spawn waits in kPressed until the pointer passes the drag distance;
 * kMoving then grabs the keys and drags the marker, and the left release drops it at the layer's
 * world position. A right press released with no drag returns the spawn. Losing focus or the
 * window, or a new map or new positions, return it to idle.
 */
#include "coord_finder/viewer_window/spawn_layer_view.h"

#include <QApplication>
#include <QEvent>
#include <QToolTip>
#include <utility>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_layer/typed_coordinates.h"
#include "coord_finder/viewer_window/main_pic_view.h"
#include "toolkit/core/conversions.h"
#include "toolkit/twips.h"

namespace coord_finder {

// Parented to the view, so Qt deletes it with the view whose callbacks capture it.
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
  // A press is claimed only where SpawnAt finds a spawn within the hit radius.
  view_.takes_press = [this](float x, float y) {
    return SpawnAt(x, y).has_value();
  };
  // Where the release may never come, the move ends.
  view_.installEventFilter(this);
  // The window's deactivation and blocking are checked on the window itself in eventFilter, not on
  // the view.
  view_.window()->installEventFilter(this);
  // Shared answer to a new map or moved positions: any press or move ends, the markers forget what
  // they held, and the whole view is redrawn.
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
        // The union of the areas around the old and new places is redrawn, so the marker leaves
        // one and shows at the other.
        Repaint(markers_.ForgetAround(before) | markers_.ForgetAround(after));
      });
}

// A point in twips from the picture's corner becomes view pixels: (x + Left, y + Top) /
// kTwipsPerPixel.
QPointF SpawnLayerView::ViewPoint(float x, float y) const {
  return QPointF(double{x} + pic_.Left, double{y} + pic_.Top) /
         toolkit::kTwipsPerPixel;
}

// Both the point and the picture's size are divided down to pixels before the layer looks for a
// spawn within kHitRadius.
std::optional<int> SpawnLayerView::SpawnAt(float x, float y) const {
  if (!layer_.IsOpen()) return std::nullopt;
  return layer_.SpawnNear(
      QPointF(x, y) / toolkit::kTwipsPerPixel,
      QSizeF(pic_.Width, pic_.Height) / toolkit::kTwipsPerPixel,
      SpawnMarkers::kHitRadius);
}

bool SpawnLayerView::IsPastDragDistance(const QPointF& from,
                                        const QPointF& to) const {
  // Manhattan length: 3 across and 2 down count as 5 against the platform's drag distance.
  return (to - from).manhattanLength() >= QApplication::startDragDistance();
}

void SpawnLayerView::Repaint(const QRect& rect) {
  // An empty rectangle from the markers means there is nothing to redraw.
  if (!rect.isEmpty()) view_.update(rect);
}

bool SpawnLayerView::Press(float x, float y, Qt::MouseButton button) {
  if (state_ == State::kMoving) return true;  // the move goes on
  // An earlier press that never finished is forgotten before this one is judged.
  state_ = State::kIdle;
  const std::optional<int> spawn = SpawnAt(x, y);
  // Other buttons, and presses away from any spawn, leave the state idle.
  if (!spawn || (button != Qt::LeftButton && button != Qt::RightButton)) {
    return false;
  }
  spawn_ = *spawn;
  pressed_at_ = ViewPoint(x, y);
  state_ = button == Qt::LeftButton ? State::kPressed : State::kRightPressed;
  // The right button still drags the picture, as it always has.
  return button == Qt::LeftButton;
}

bool SpawnLayerView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool is_leaving =
      (watched == &view_ && type == QEvent::FocusOut) ||
      (watched == view_.window() &&
       (type == QEvent::WindowDeactivate || type == QEvent::WindowBlocked));
  if (is_leaving && state_ != State::kIdle) {
    Cancel();
    // Cancel only ends a move; a press that is not yet a move is reset here too.
    state_ = State::kIdle;
  }
  return QObject::eventFilter(watched, event);
}

void SpawnLayerView::Move(float x, float y, bool is_left_down) {
  const QPointF at = ViewPoint(x, y);
  // The release went elsewhere (a box, another window).
  if (!is_left_down &&
      (state_ == State::kPressed || state_ == State::kMoving)) {
    Cancel();
    state_ = State::kIdle;
    return;
  }
  switch (state_) {
    case State::kPressed:
      if (!IsPastDragDistance(pressed_at_, at)) return;
      // The keys are held for the whole move and given back in StopMoving.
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
  // Read before the state is reset, so the result follows the press that began it.
  const State state = state_;
  const int spawn = spawn_;
  if (state == State::kMoving) {
    // Another button let go during the move changes nothing.
    if (button != Qt::LeftButton) return std::nullopt;
    StopMoving();
    state_ = State::kIdle;
    // Drop runs once the state is idle, so anything it sets off finds no move in progress.
    Drop(spawn, x, y);
    return std::nullopt;
  }
  state_ = State::kIdle;
  // Every other release returns nothing.
  if (state == State::kRightPressed && button == Qt::RightButton) return spawn;
  return std::nullopt;
}

// Refusals are spoken through say; a position the layer cannot work out leaves the spawn where it
// was, without a word.
void SpawnLayerView::Drop(int spawn, float x, float y) {
  const auto tell = [this, spawn](const QString& why) {
    if (say) say(why + QStringLiteral(": spawn %1 not moved").arg(spawn));
  };
  // Beside the picture nothing shows where the spawn would go.
  if (!(x >= 0 && y >= 0 && x < pic_.Width && y < pic_.Height)) {
    tell(QStringLiteral("dropped outside the picture"));
    return;
  }
  const auto world = layer_.WorldAtPointer(x, y, pic_.Width, pic_.Height);
  if (!world) return;
  const std::pair<const char*, double> axes[] = {{"X", world->x},
                                                 {"Y", world->y}};
  for (const auto& [name, value] : axes) {
    // Both axes are checked before anything is written, so a spawn moves on both or on neither; Z
    // stays as it was.
    if (IsStorableCoordinate(value)) continue;
    tell(QStringLiteral("dropped where %1 is %2, beyond the \u00b12147483647 "
                        "a map holds")
             .arg(QString::fromLatin1(name), toolkit::NumberToText(value)));
    return;
  }
  layer_.Move(spawn, world->x, world->y);
}

// A press that has not become a move is left for the caller to reset.
void SpawnLayerView::Cancel() {
  if (state_ != State::kMoving) return;
  StopMoving();
  state_ = State::kIdle;
}

// Every move ends here: keys given back, the dragged marker cleared, then on_move_end told.
void SpawnLayerView::StopMoving() {
  view_.ReleaseKeys();
  Repaint(markers_.Drag(std::nullopt));
  if (on_move_end) on_move_end();
}

QString SpawnLayerView::ToolTip(float x, float y) const {
  const std::optional<int> spawn = SpawnAt(x, y);
  // An empty string where no spawn lies under the point.
  if (!spawn) return {};
  const tarnwell::SpawnPoint& point = layer_.Spawn(*spawn);
  return QStringLiteral("Spawn %1\nX: %2\nY: %3\nZ: %4")
      .arg(*spawn)
      .arg(toolkit::NumberToText(point.x), toolkit::NumberToText(point.y),
           toolkit::NumberToText(point.z));
}

}  // namespace coord_finder
