#include "coord_finder/spawn_layer/spawn_index.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace coord_finder {
namespace {

// About one spawn to a cell; a cap keeps the cell table small for maps
// far beyond any real one.
constexpr int kMaxSide = 4096;
// Fewer points than this are too few to call any of them an outlier.
constexpr std::size_t kFewPoints = 100;
// An axis whose full extent is more than this many times that of its
// central 98% has outliers; the grid then covers the central part with
// this share of its extent more on either side.
constexpr double kOutlierSpread = 16;
constexpr double kMargin = 0.25;
// Positions within this fraction of a cell of a cell's edge are looked for
// on both sides, so that rounding never hides a spawn from a query.
constexpr double kEdgeSlack = 1e-6;

bool IsPlaced(const QPointF& f) {
  return std::isfinite(f.x()) && std::isfinite(f.y());
}

// The part of one axis that the grid covers.
struct Extent {
  double low = 0;
  double high = 0;
};

Extent AxisExtent(std::vector<double> values) {
  if (values.empty()) return {};
  const auto [min, max] = std::minmax_element(values.begin(), values.end());
  Extent full{*min, *max};
  if (values.size() < kFewPoints) return full;
  const auto at = [&values](double quantile) {
    const auto nth = values.begin() + static_cast<std::ptrdiff_t>(
                                          quantile * (values.size() - 1));
    std::nth_element(values.begin(), nth, values.end());
    return *nth;
  };
  const double low = at(0.01);
  const double high = at(0.99);
  const double central = high - low;
  if (full.high - full.low <= kOutlierSpread * central) return full;
  return {std::max(full.low, low - kMargin * central),
          std::min(full.high, high + kMargin * central)};
}

}  // namespace

SpawnIndex::SpawnIndex(const std::vector<QPointF>& fractions)
    : next_(fractions.size(), kNone),
      prev_(fractions.size(), kNone),
      cell_(fractions.size(), kNone) {
  std::vector<double> xs;
  std::vector<double> ys;
  for (const QPointF& f : fractions) {
    if (!IsPlaced(f)) continue;
    xs.push_back(f.x());
    ys.push_back(f.y());
  }
  const std::size_t placed = xs.size();
  const Extent x = AxisExtent(std::move(xs));
  const Extent y = AxisExtent(std::move(ys));
  const int side = static_cast<int>(
      std::clamp(std::ceil(std::sqrt(static_cast<double>(placed))), 1.0,
                 static_cast<double>(kMaxSide)));
  left_ = x.low;
  top_ = y.low;
  right_ = x.high;
  bottom_ = y.high;
  columns_ = x.high > x.low ? side : 1;
  rows_ = y.high > y.low ? side : 1;
  cell_width_ = x.high > x.low ? (x.high - x.low) / columns_ : 1;
  cell_height_ = y.high > y.low ? (y.high - y.low) / rows_ : 1;
  head_.assign(
      static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_),
      kNone);
  // Linked from the last spawn down, so that every cell lists its spawns
  // in ascending order.
  for (std::size_t k = fractions.size(); k-- > 0;) {
    if (IsPlaced(fractions[k])) {
      Link(static_cast<int>(k), CellOf(fractions[k]));
    }
  }
}

void SpawnIndex::Update(int k, const QPointF& fraction) {
  Unlink(k);
  if (IsPlaced(fraction)) Link(k, CellOf(fraction));
}

std::int32_t SpawnIndex::CellOf(const QPointF& fraction) const {
  const double x = fraction.x();
  const double y = fraction.y();
  if (x < left_ || x > right_ || y < top_ || y > bottom_) return kOutlier;
  // The right and bottom edges belong to the last cell.
  const int column = std::min(
      static_cast<int>(std::floor((x - left_) / cell_width_)), columns_ - 1);
  const int row = std::min(
      static_cast<int>(std::floor((y - top_) / cell_height_)), rows_ - 1);
  return static_cast<std::int32_t>(row * columns_ + column);
}

void SpawnIndex::Link(int k, std::int32_t cell) {
  const auto at = static_cast<std::size_t>(k);
  cell_[at] = cell;
  if (cell == kOutlier) {
    outliers_.push_back(k);
    return;
  }
  std::int32_t& head = head_[static_cast<std::size_t>(cell)];
  next_[at] = head;
  prev_[at] = kNone;
  if (head != kNone) prev_[static_cast<std::size_t>(head)] = k;
  head = k;
}

void SpawnIndex::Unlink(int k) {
  const auto at = static_cast<std::size_t>(k);
  const std::int32_t cell = cell_[at];
  cell_[at] = kNone;
  if (cell == kNone) return;
  if (cell == kOutlier) {
    outliers_.erase(std::find(outliers_.begin(), outliers_.end(), k));
    return;
  }
  const std::int32_t next = next_[at];
  const std::int32_t prev = prev_[at];
  if (prev != kNone) {
    next_[static_cast<std::size_t>(prev)] = next;
  } else {
    head_[static_cast<std::size_t>(cell)] = next;
  }
  if (next != kNone) prev_[static_cast<std::size_t>(next)] = prev;
  next_[at] = kNone;
  prev_[at] = kNone;
}

bool SpawnIndex::CellRange(double low, double high, double origin, double size,
                           int cells, int& first, int& last) {
  const double from = (low - origin) / size - kEdgeSlack;
  const double to = (high - origin) / size + kEdgeSlack;
  // NaN fails this too.
  if (!(from <= to) || to < 0 || from >= cells) return false;
  const double top = cells - 1;
  first = static_cast<int>(std::clamp(std::floor(from), 0.0, top));
  last = static_cast<int>(std::clamp(std::floor(to), 0.0, top));
  return true;
}

}  // namespace coord_finder
