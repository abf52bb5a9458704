// Opening a map, placing its spawns under a view, finding them and the
// undoable steps that move them.

#include "coord_finder/spawn_layer/spawn_layer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <limits>
#include <utility>

#include "coord_finder/map_view/numbers.h"
#include "coord_finder/map_view/readout.h"
#include "coord_finder/spawn_layer/map_read.h"
#include "coord_finder/spawn_layer/spawn_index.h"
#include "coord_finder/spawn_layer/spawn_steps.h"
#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/spawn_bytes.h"
#include "toolkit/runtime_error.h"

namespace coord_finder {
namespace {

// NaN marks an unplaced spawn in fractions_, and SpawnIndex keeps such points out of its grid.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Any NaN or infinite coordinate counts as not placed, so callers never get a position that the
// index would skip.
std::optional<QPointF> Placed(const QPointF& fraction) {
  if (!std::isfinite(fraction.x()) || !std::isfinite(fraction.y())) {
    return std::nullopt;
  }
  return fraction;
}

// One step from `now` to `next`; none when they are the same bit for bit,
// so that a drop where the drag began leaves the map unmodified.

}  // namespace

// index_ starts over the still empty fractions_, an empty grid. The stack's clean flag is inverted
// into ModifiedChanged, so clean means not modified.
SpawnLayer::SpawnLayer(QObject* parent)
    : QObject(parent),
      index_(std::make_unique<SpawnIndex>(fractions_)),
      undo_stack_(this) {
  connect(&undo_stack_, &QUndoStack::cleanChanged, this,
          [this](bool clean) { emit ModifiedChanged(!clean); });
}

SpawnLayer::~SpawnLayer() = default;

// The file is read into a fresh table first, so a refused file leaves the open map, its history
// and its selection as they were. Only after a good read are the history, path and byte and value
// records reset.
std::optional<std::string> SpawnLayer::Open(const std::string& path) {
  tarnwell::SpawnTable fresh;
  if (std::optional<std::string> refusal = ReadMap(path, fresh)) {
    return refusal;
  }
  undo_stack_.clear();
  table_ = std::move(fresh);
  path_ = path;
  bytes_as_read_ = {};
  bytes_as_saved_ = {};
  values_as_read_ = {};
  // Place rebuilds the fractions and the index for the new spawn count before the selection is
  // sized to it and listeners hear MapChanged.
  Place();
  selection_.Reset(Count());
  emit MapChanged();
  return std::nullopt;
}

void SpawnLayer::Close() {
  const bool was_open = IsOpen();
  undo_stack_.clear();
  table_ = {};
  path_.clear();
  bytes_as_read_ = {};
  bytes_as_saved_ = {};
  values_as_read_ = {};
  Place();
  selection_.Reset(0);
  // MapChanged goes out only when a map was open, so closing with nothing open tells no one.
  if (was_open) emit MapChanged();
}

bool SpawnLayer::IsOpen() const { return !table_.empty(); }

const std::string& SpawnLayer::Path() const { return path_; }

const tarnwell::SpawnTable& SpawnLayer::Table() const { return table_; }

int SpawnLayer::Count() const { return static_cast<int>(table_.Spawns.size()); }

// An out-of-range k throws instead of returning, which lets Move and MoveMany use this as their
// range check.
const tarnwell::SpawnPoint& SpawnLayer::Spawn(int k) const {
  if (k < 0 || k >= Count()) {
    throw toolkit::RuntimeError(toolkit::kErrSubscript);
  }
  return table_.Spawns[static_cast<std::size_t>(k)];
}

// All four numbers must read in the locale; if any fails, numbers_ stays empty and every spawn
// becomes unplaced. The order is width, height, offset X, offset Y, the order FractionOf and
// WorldAtPointer unpack.
void SpawnLayer::SetView(const MapView& view, const QLocale& locale) {
  const auto a = ReadMapViewNumber(view.WorldWidth, locale);
  const auto b = ReadMapViewNumber(view.WorldHeight, locale);
  const auto c = ReadMapViewNumber(view.OffsetX, locale);
  const auto d = ReadMapViewNumber(view.OffsetY, locale);
  numbers_.reset();
  if (a && b && c && d) numbers_ = std::array<double, 4>{*a, *b, *c, *d};
  Place();
  emit PositionsChanged();
}

void SpawnLayer::ClearView() {
  numbers_.reset();
  Place();
  emit PositionsChanged();
}

// PictureAt is given a picture size of 1.0, so the result is a fraction of the picture, not
// pixels.
std::optional<QPointF> SpawnLayer::FractionOf(
    const tarnwell::SpawnPoint& point) const {
  if (!numbers_) return std::nullopt;
  const auto& [a, b, c, d] = *numbers_;
  return Placed(
      QPointF(PictureAt(a, c, point.x, 1.0), PictureAt(b, d, point.y, 1.0)));
}

// Every spawn's fraction is computed afresh and a new index is built, rather than updating the old
// one.
void SpawnLayer::Place() {
  fractions_.assign(table_.Spawns.size(), QPointF(kNaN, kNaN));
  if (numbers_) {
    for (std::size_t k = 0; k < fractions_.size(); ++k) {
      if (const auto f = FractionOf(table_.Spawns[k])) fractions_[k] = *f;
    }
  }
  index_ = std::make_unique<SpawnIndex>(fractions_);
}

std::optional<QPointF> SpawnLayer::Fraction(int k) const {
  if (k < 0 || k >= Count()) return std::nullopt;
  return Placed(fractions_[static_cast<std::size_t>(k)]);
}

std::optional<WorldPoint> SpawnLayer::WorldAtPointer(float x, float y,
                                                     float width,
                                                     float height) const {
  if (!numbers_) return std::nullopt;
  const auto& [a, b, c, d] = *numbers_;
  const WorldPoint world{WorldAt(a, c, x, width), WorldAt(b, d, y, height)};
  // No spawn goes where no number is: a picture of no size gives none.
  if (!std::isfinite(world.x) || !std::isfinite(world.y)) return std::nullopt;
  return world;
}

// The point and radius are in picture pixels. The search square goes to the index as fractions,
// and each candidate is measured back in pixels. For example, a width of 400, x of 200 and a
// radius of 10 give x from 0.475 to 0.525. A spawn exactly at the radius counts. At equal distance
// the lower k wins, so the result does not depend on the order the index visits spawns.
std::optional<int> SpawnLayer::SpawnNear(const QPointF& point,
                                         const QSizeF& picture,
                                         double radius) const {
  const double w = picture.width();
  const double h = picture.height();
  if (!(w > 0 && h > 0 && radius >= 0)) return std::nullopt;
  const QRectF area((point.x() - radius) / w, (point.y() - radius) / h,
                    2 * radius / w, 2 * radius / h);
  std::optional<int> nearest;
  double nearest_squared = radius * radius;
  index_->ForEachNear(area, [&](int k, const QPointF& f) {
    const double dx = f.x() * w - point.x();
    const double dy = f.y() * h - point.y();
    const double squared = dx * dx + dy * dy;
    if (squared > nearest_squared) return;
    if (squared < nearest_squared || !nearest || k < *nearest) {
      nearest = k;
      nearest_squared = squared;
    }
  });
  return nearest;
}

// The index may pass spawns outside the area, so each one is tested again in pixels with the edges
// included. normalized() lets a drag rectangle run in any direction.
void SpawnLayer::SpawnsIn(const QRectF& area, const QSizeF& picture,
                          std::vector<int>& out) const {
  out.clear();
  const double w = picture.width();
  const double h = picture.height();
  if (!(w > 0 && h > 0)) return;
  const QRectF pixels = area.normalized();
  const QRectF fractions(pixels.left() / w, pixels.top() / h,
                         pixels.width() / w, pixels.height() / h);
  index_->ForEachNear(fractions, [&](int k, const QPointF& f) {
    const double x = f.x() * w;
    const double y = f.y() * h;
    if (x >= pixels.left() && x <= pixels.right() && y >= pixels.top() &&
        y <= pixels.bottom()) {
      out.push_back(k);
    }
  });
}

// No step is pushed when IsChanged finds no difference, so a drop where the drag began leaves the
// history, and so the modified state, untouched. z is kept.
void SpawnLayer::Move(int k, double x, double y) {
  const tarnwell::SpawnPoint now = Spawn(k);
  if (!tarnwell::IsChanged(tarnwell::SpawnPoint{x, y, now.z}, now)) return;
  undo_stack_.push(new SpawnMove(*this, k, now, x, y));
}

void SpawnLayer::SetCoordinates(int k, const tarnwell::SpawnPoint& point) {
  const tarnwell::SpawnPoint now = Spawn(k);
  if (!tarnwell::IsChanged(point, now)) return;
  undo_stack_.push(new TypedChange(*this, k, now, point));
}

// Every index is checked before anything moves. The exact spawn lands on `to` itself, and the
// others take its offset. For example, held at (10, 20) with `to` at (13, 18), the others shift by
// (3, -2). Spawns that would not change are dropped, and a single remaining spawn becomes a plain
// Move step.
void SpawnLayer::MoveMany(const std::vector<int>& spawns, double dx, double dy,
                          std::optional<int> exact, WorldPoint to) {
  for (const int k : spawns) Spawn(k);  // each one in range, or none moves
  if (exact &&
      std::find(spawns.begin(), spawns.end(), *exact) != spawns.end()) {
    // The others follow the dragged one's own move, not the pointer's
    // travel: where it lands need not be where the pointer took hold.
    const tarnwell::SpawnPoint& held = Spawn(*exact);
    dx = to.x - held.x;
    dy = to.y - held.y;
  }
  std::vector<int> moved;
  std::vector<tarnwell::SpawnPoint> before;
  std::vector<tarnwell::SpawnPoint> after;
  moved.reserve(spawns.size());
  before.reserve(spawns.size());
  after.reserve(spawns.size());
  for (const int k : spawns) {
    const tarnwell::SpawnPoint& now =
        table_.Spawns[static_cast<std::size_t>(k)];
    // k == exact compares with an optional, so it is false when exact is empty.
    const tarnwell::SpawnPoint next =
        k == exact ? tarnwell::SpawnPoint{to.x, to.y, now.z}
                   : tarnwell::SpawnPoint{now.x + dx, now.y + dy, now.z};
    if (!tarnwell::IsChanged(next, now)) continue;
    moved.push_back(k);
    before.push_back(now);
    after.push_back(next);
  }
  if (moved.empty()) return;
  if (moved.size() == 1) {
    Move(moved.front(), after.front().x, after.front().y);
    return;
  }
  undo_stack_.push(new GroupMove(*this, std::move(moved), std::move(before),
                                 std::move(after)));
}

// points[i] is the new point of spawns[i], so both lists must be the same length. No range check
// is made here.
void SpawnLayer::ApplyMany(const std::vector<int>& spawns,
                           const std::vector<tarnwell::SpawnPoint>& points) {
  // A few are told one by one, so that only their places are drawn anew.
  constexpr std::size_t kFew = 64;
  if (spawns.size() <= kFew) {
    for (std::size_t i = 0; i < spawns.size(); ++i) Apply(spawns[i], points[i]);
    return;
  }
  // Above kFew, the table and fractions are written directly, the index is rebuilt once, and one
  // SpawnsChanged replaces the per-spawn signals.
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    const auto at = static_cast<std::size_t>(spawns[i]);
    table_.Spawns[at] = points[i];
    fractions_[at] = FractionOf(points[i]).value_or(QPointF(kNaN, kNaN));
  }
  // Moving each through the index would lay it out afresh many times over.
  index_ = std::make_unique<SpawnIndex>(fractions_);
  emit SpawnsChanged();
}

// Writes the point without pushing a step. The index is updated in place, so a placed spawn joins
// its short list. SpawnChanged carries the old and new fractions so that only those places need
// redrawing.
void SpawnLayer::Apply(int k, const tarnwell::SpawnPoint& point) {
  const auto at = static_cast<std::size_t>(k);
  const std::optional<QPointF> before = Placed(fractions_[at]);
  table_.Spawns[at] = point;
  const std::optional<QPointF> after = FractionOf(point);
  fractions_[at] = after.value_or(QPointF(kNaN, kNaN));
  index_->Update(k, fractions_[at]);
  emit SpawnChanged(k, before, after);
}

QUndoStack& SpawnLayer::UndoStack() { return undo_stack_; }

// Open and Close clear the stack, so a freshly opened map reads as not modified until a step is
// pushed.
bool SpawnLayer::IsModified() const { return !undo_stack_.isClean(); }

}  // namespace coord_finder
