/*
 * Wires the spawn layer into the picture view. The constructor hands the view callbacks for
 * painting, tips, spoken stacks and which presses to take, and listens to the layer and its
 * selection so that cached markers are forgotten and repainted. Press, Move and Release drive one
 * state machine in `state_`: a press on a marker enters kPressed or kRightPressed and a Shift
 * press enters kBand; Move turns kPressed into kMoving past the drag distance and grows the band;
 * Release ends each state as a drop, a band selection, a click or a menu request. Cancel, the
 * event filter and the layer's map or position changes bring the state back to kIdle. Drop turns
 * the release point into world values for the layer's Move or MoveMany.
 */
#include "coord_finder/spawn_tools/spawn_layer_view.h"

#include <QApplication>
#include <QEvent>
#include <QPen>
#include <QStringList>
#include <QToolTip>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_layer/typed_coordinates.h"
#include "coord_finder/tool_host/drag_distance.h"
#include "coord_finder/tool_host/main_pic_view.h"
#include "coord_finder/tool_host/pixels.h"
#include "toolkit/core/conversions.h"
#include "toolkit/twips.h"

namespace coord_finder {
namespace {

// How many of a stack's spawns its tip and its name list: a long list would
// cover the picture, or take long to hear.
constexpr std::size_t kListed = 10;

// A stack as assistive technology names it: its count and its spawns.
QString StackName(const std::vector<int>& stack) {
  // The first kListed spawns in the stack's order are named. For spawns 0 to 11 this gives "Stack
  // of 12 spawns: 0, 1, … 9 and 2 more".
  QStringList numbers;
  for (std::size_t i = 0; i < stack.size() && i < kListed; ++i) {
    numbers << QString::number(stack[i]);
  }
  QString name = QStringLiteral("Stack of %1 spawns: %2")
                     .arg(stack.size())
                     .arg(numbers.join(QStringLiteral(", ")));
  if (stack.size() > kListed) {
    name += QStringLiteral(" and %1 more").arg(stack.size() - kListed);
  }
  return name;
}

// The placed spawns within `r` pixels of `at` on the picture shown
// `picture` pixels large, into `spawns`.
void SpawnsWithin(const SpawnLayer& layer, QSizeF picture, QPointF at, double r,
                  std::vector<int>& spawns) {
  // The layer is asked for the square around the circle, and then the corners are cut. A spawn
  // 0.8r off on both axes lies in the square, but at about 1.13r it lies outside the circle.
  layer.SpawnsIn(QRectF(at - QPointF(r, r), QSizeF(2 * r, 2 * r)), picture,
                 spawns);
  std::erase_if(spawns, [&](int k) {
    // Fraction is read without a check, so every spawn SpawnsIn returns is taken to have one.
    // Squared distances are compared, so no square root is needed.
    const QPointF f = *layer.Fraction(k);
    const QPointF d(f.x() * picture.width() - at.x(),
                    f.y() * picture.height() - at.y());
    return d.x() * d.x() + d.y() * d.y() > r * r;
  });
}

}  // namespace

SpawnLayerView::SpawnLayerView(SpawnLayer& layer, const PictureControl& pic,
                               MainPicView& view)
    : QObject(&view),
      layer_(layer),
      pic_(pic),
      view_(view),
      markers_(layer, pic) {
  // The band is drawn over the markers, and only when Paint succeeded; the view gets Paint's
  // answer.
  view_.paint_layer = [this](QPainter& painter, const QRect& dirty) {
    if (!markers_.Paint(painter, dirty, view_.size())) return false;
    if (state_ == State::kBand) {
      painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
      painter.setBrush(QColor(0, 160, 255, 48));
      // The rectangle is shrunk by a pixel right and below, so the one-pixel pen stays inside
      // Band()'s rectangle.
      painter.drawRect(Band().adjusted(0, 0, -1, -1));
    }
    return true;
  };
  view_.tool_tip = [this](float x, float y) { return ToolTip(x, y); };
  view_.spoken_parts = [this] { return SpokenStacks(); };
  view_.takes_press = [this](float x, float y) {
    return SpawnAt(x, y).has_value();
  };
  // Where the release may never come, the move ends.
  view_.installEventFilter(this);
  // Deactivation and modal blocking reach only the window, so it is watched as well as the view.
  view_.window()->installEventFilter(this);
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
  // Unlike a new map or new positions, a change of the spawns leaves a press or move under way as
  // it is.
  connect(&layer_, &SpawnLayer::SpawnsChanged, this, [this] {
    QToolTip::hideText();
    markers_.ForgetAll();
    view_.update();
  });
  connect(&layer_.Selection(), &SpawnSelection::Changed, this,
          &SpawnLayerView::ShowSelection);
  connect(
      &layer_, &SpawnLayer::SpawnChanged, this,
      [this](int, std::optional<QPointF> before, std::optional<QPointF> after) {
        // A tip would show values the spawn no longer has, or none there.
        QToolTip::hideText();
        // Both the spawn's old place and its new one are redrawn, as one rectangle.
        Repaint(markers_.ForgetAround(before) | markers_.ForgetAround(after));
      });
}

QPointF SpawnLayerView::ViewPoint(float x, float y) const {
  return ViewPixel(pic_, x, y);
}

std::optional<int> SpawnLayerView::SpawnAt(float x, float y) const {
  if (!layer_.IsOpen()) return std::nullopt;
  // The twips are turned into picture pixels, the unit the hit radius is measured in.
  return layer_.SpawnNear(QPointF(x, y) / toolkit::kTwipsPerPixel,
                          PixelSize(pic_), SpawnMarkers::kHitRadius);
}

std::vector<int> SpawnLayerView::StackAt(float x, float y) const {
  std::vector<int> stack;
  if (!layer_.IsOpen()) return stack;
  const QPointF at = QPointF(x, y) / toolkit::kTwipsPerPixel;
  const QSizeF picture = PixelSize(pic_);
  SpawnsWithin(layer_, picture, at, SpawnMarkers::kHitRadius, stack);
  // Number order lets Release's click cycle and the tip go through the stack from the lowest spawn
  // up.
  std::sort(stack.begin(), stack.end());
  return stack;
}

std::vector<MainPicView::SpokenPart> SpawnLayerView::SpokenStacks() const {
  std::vector<MainPicView::SpokenPart> stacks;
  if (!layer_.IsOpen()) return stacks;
  const QSizeF picture = PixelSize(pic_);
  const QPointF corner = ViewPixel(pic_, 0, 0);
  std::vector<int> in_view;
  // The view's rectangle is moved into picture pixels. With the picture's corner at (30, 20) in a
  // 400×300 view, this asks for (-30, -20) to (370, 280).
  layer_.SpawnsIn(QRectF(-corner, QSizeF(view_.size())), picture, in_view);
  std::sort(in_view.begin(), in_view.end());
  // The stacks as their counts are drawn: the markers on the one of the
  // lowest number, counted there.
  const double r = SpawnMarkers::kRadius;
  std::vector<int> stack;
  for (const int k : in_view) {
    const QPointF f = *layer_.Fraction(k);
    const QPointF at(f.x() * picture.width(), f.y() * picture.height());
    SpawnsWithin(layer_, picture, at, r, stack);
    // Each stack is reported once, at its lowest spawn. For 3, 7 and 9 lying together, it is
    // reported at 3; at 7 and at 9 the minimum, 3, is lower, so they are skipped.
    if (stack.size() < 2 || *std::min_element(stack.begin(), stack.end()) < k) {
      continue;
    }
    std::sort(stack.begin(), stack.end());
    const QRectF marker(at + corner - QPointF(r, r), QSizeF(2 * r, 2 * r));
    stacks.push_back({marker.toAlignedRect(), StackName(stack)});
  }
  return stacks;
}

// An empty rectangle from the markers means there is nothing to redraw.
void SpawnLayerView::Repaint(const QRect& rect) {
  if (!rect.isEmpty()) view_.update(rect);
}

void SpawnLayerView::ShowSelection() {
  const auto& changed = layer_.Selection().LastChange();
  // With no last change known, every marker is forgotten and the whole view redrawn; otherwise
  // only the markers around each spawn the change names are redrawn.
  if (!changed) {
    markers_.ForgetAll();
    view_.update();
    return;
  }
  for (const int k : *changed) {
    Repaint(markers_.ForgetAround(layer_.Fraction(k)));
  }
}

QRect SpawnLayerView::Band() const {
  // Normalized, so a band drawn up or to the left still has a positive size.
  return QRectF(pressed_at_, band_to_).normalized().toAlignedRect();
}

bool SpawnLayerView::Press(float x, float y, Qt::MouseButton button) {
  if (state_ == State::kMoving || state_ == State::kBand) {
    return true;  // the move or the band goes on
  }
  state_ = State::kIdle;
  // The press is kept in both units: view pixels for the drag distance and the band, and twips for
  // the world point Drop measures the group's offset from.
  pressed_at_ = ViewPoint(x, y);
  pressed_x_ = x;
  pressed_y_ = y;
  // A band can start anywhere on an open layer, on a marker or not.
  if (button == Qt::LeftButton && layer_.IsOpen() &&
      (view_.mouse_modifiers() & Qt::ShiftModifier)) {
    band_to_ = pressed_at_;
    state_ = State::kBand;
    view_.GrabKeys();  // for Esc
    return true;
  }
  const std::optional<int> spawn = SpawnAt(x, y);
  // Buttons other than left and right are left to the picture.
  if (!spawn || (button != Qt::LeftButton && button != Qt::RightButton)) {
    return false;
  }
  spawn_ = *spawn;
  stack_ = StackAt(x, y);
  // Of a stack, the one selected is the one a drag takes.
  for (const int k : stack_) {
    if (layer_.Selection().IsSelected(k)) {
      spawn_ = k;
      break;
    }
  }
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
  // Cancel leaves kPressed and kRightPressed as they are, so the state is reset here for all of
  // them.
  if (is_leaving && state_ != State::kIdle) {
    Cancel();
    state_ = State::kIdle;
  }
  return QObject::eventFilter(watched, event);
}

void SpawnLayerView::Move(float x, float y, bool is_left_down) {
  const QPointF at = ViewPoint(x, y);
  // The release went elsewhere (a box, another window).
  if (!is_left_down && (state_ == State::kPressed || state_ == State::kMoving ||
                        state_ == State::kBand)) {
    Cancel();
    state_ = State::kIdle;
    return;
  }
  switch (state_) {
    case State::kPressed:
      if (!IsPastDragDistance(pressed_at_, at)) return;
      state_ = State::kMoving;
      // Whether the move takes the group is settled once, at its start: only when the dragged
      // spawn is selected together with others.
      is_group_ = layer_.Selection().IsSelected(spawn_) &&
                  layer_.Selection().Count() > 1;
      view_.GrabKeys();
      Repaint(markers_.Drag(spawn_, at, is_group_, at - pressed_at_));
      return;
    case State::kMoving:
      Repaint(markers_.Drag(spawn_, at, is_group_, at - pressed_at_));
      return;
    case State::kBand: {
      const QRect before = Band();
      band_to_ = at;
      // The old and new bands are repainted together, widened by two pixels for the pen.
      Repaint((before | Band()).adjusted(-2, -2, 2, 2));
      return;
    }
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
  // The state and the spawn are read before `state_` is reset below.
  const State state = state_;
  const int spawn = spawn_;
  if (state == State::kMoving) {
    // Another button let go during the move changes nothing.
    if (button != Qt::LeftButton) return std::nullopt;
    // The drag preview is cleared before Drop changes the layer.
    StopMoving();
    state_ = State::kIdle;
    Drop(spawn, x, y);
    return std::nullopt;
  }
  const bool is_ctrl = view_.mouse_modifiers() & Qt::ControlModifier;
  if (state == State::kBand) {
    if (button != Qt::LeftButton) return std::nullopt;
    const QRect band = Band();
    state_ = State::kIdle;
    view_.ReleaseKeys();
    Repaint(band.adjusted(-2, -2, 2, 2));
    // The band in pixels from the picture's corner.
    const QPointF corner = ViewPoint(0, 0);
    std::vector<int> inside;
    // The band is moved from view pixels into picture pixels, as SpawnsIn takes them.
    layer_.SpawnsIn(QRectF(band).translated(-corner), PixelSize(pic_), inside);
    layer_.Selection().Select(inside, is_ctrl);
    return std::nullopt;
  }
  state_ = State::kIdle;
  if (state == State::kPressed && button == Qt::LeftButton) {
    SpawnSelection& selection = layer_.Selection();
    const std::optional<int> single = selection.Single();
    const auto in_stack =
        std::find(stack_.begin(), stack_.end(), single.value_or(-1));
    if (is_ctrl) {
      selection.Toggle(spawn);
    } else if (stack_.size() > 1 && in_stack != stack_.end()) {
      // The next of the stack, round to the first.
      const auto next = std::next(in_stack);
      selection.SelectOnly(next == stack_.end() ? stack_.front() : *next);
    } else {
      selection.SelectOnly(spawn);
    }
    return std::nullopt;
  }
  // kRightPressed lasts only while Move saw no drag, so this is a click and not a drag of the
  // picture.
  if (state == State::kRightPressed && button == Qt::RightButton) return spawn;
  return std::nullopt;
}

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
  // Where the layer gives no world point, the drop is dropped without a note.
  if (!world) return;
  const std::pair<const char*, double> axes[] = {{"X", world->x},
                                                 {"Y", world->y}};
  for (const auto& [name, value] : axes) {
    if (IsStorableCoordinate(value)) continue;
    tell(QStringLiteral("dropped where %1 is %2, beyond the \u00b12147483647 "
                        "a map holds")
             .arg(QString::fromLatin1(name), toolkit::NumberToText(value)));
    return;
  }
  // The world point under the press gives the group's offset. Without one, only the dragged spawn
  // moves.
  const auto from =
      layer_.WorldAtPointer(pressed_x_, pressed_y_, pic_.Width, pic_.Height);
  if (is_group_ && from) {
    // The one dragged exactly where it was let go, the others by its own
    // move, so that the group keeps its shape.
    layer_.MoveMany(layer_.Selection().Selected(), world->x - from->x,
                    world->y - from->y, spawn, *world);
  } else {
    layer_.Move(spawn, world->x, world->y);
  }
}

void SpawnLayerView::Cancel() {
  // A band ends here; a plain press or a right press is left unchanged.
  if (state_ == State::kBand) {
    state_ = State::kIdle;
    view_.ReleaseKeys();
    Repaint(Band().adjusted(-2, -2, 2, 2));
    return;
  }
  if (state_ != State::kMoving) return;
  StopMoving();
  state_ = State::kIdle;
}

void SpawnLayerView::StopMoving() {
  view_.ReleaseKeys();
  Repaint(markers_.Drag(std::nullopt));
  if (on_move_end) on_move_end();
}

QString SpawnLayerView::ToolTip(float x, float y) const {
  const std::vector<int> stack = StackAt(x, y);
  // Two or more markers under the pointer get the stack's list; otherwise the tip shows the single
  // spawn, if any.
  if (stack.size() > 1) {
    QStringList lines{QStringLiteral("%1 spawns here:").arg(stack.size())};
    for (std::size_t i = 0; i < stack.size() && i < kListed; ++i) {
      const tarnwell::SpawnPoint& point = layer_.Spawn(stack[i]);
      lines << QStringLiteral("Spawn %1: X %2, Y %3, Z %4")
                   .arg(stack[i])
                   .arg(toolkit::NumberToText(point.x),
                        toolkit::NumberToText(point.y),
                        toolkit::NumberToText(point.z));
    }
    if (stack.size() > kListed) {
      lines << QStringLiteral("and %1 more").arg(stack.size() - kListed);
    }
    return lines.join(QLatin1Char('\n'));
  }
  const std::optional<int> spawn = SpawnAt(x, y);
  if (!spawn) return {};
  const tarnwell::SpawnPoint& point = layer_.Spawn(*spawn);
  return QStringLiteral("Spawn %1\nX: %2\nY: %3\nZ: %4")
      .arg(*spawn)
      .arg(toolkit::NumberToText(point.x), toolkit::NumberToText(point.y),
           toolkit::NumberToText(point.z));
}

}  // namespace coord_finder
