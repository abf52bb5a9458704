#include "coord_finder/spawn_layer/spawn_index.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace coord_finder {
namespace {

// About one spawn to a cell; a cap keeps the cell table small for maps
// far beyond any real one.
constexpr int kMaxSide = 4096;
// Fewer points than this are too few to call any of them an outlier.
constexpr std::size_t kFewPoints = 100;
// The bulk of the points is judged by about this many of them.
constexpr std::size_t kSample = 8192;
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

// `full` narrowed to the bulk of the points where a few lie far off; the
// bulk is judged by an even sample of the points' values on this axis.
Extent AxisExtent(Extent full, std::vector<double> sample) {
  if (sample.size() < kFewPoints) return full;
  const auto at = [&sample](double quantile) {
    const auto nth = sample.begin() + static_cast<std::ptrdiff_t>(
                                          quantile * (sample.size() - 1));
    std::nth_element(sample.begin(), nth, sample.end());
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
    : place_(fractions.size(), kUnplaced) {
  Lay(
      [&fractions](const auto& visit) {
        for (std::size_t k = 0; k < fractions.size(); ++k) {
          if (IsPlaced(fractions[k])) {
            visit(Entry{fractions[k], static_cast<std::int32_t>(k)});
          }
        }
      },
      fractions.size());
}

// Goes over the points a few times instead of copying them, so that laying
// out the grid for a large map needs little more than the grid itself.
template <typename EachPoint>
void SpawnIndex::Lay(const EachPoint& each_point, std::size_t count) {
  std::size_t placed = 0;
  Extent x{std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity()};
  Extent y = x;
  each_point([&](const Entry& entry) {
    ++placed;
    x = {std::min(x.low, entry.fraction.x()),
         std::max(x.high, entry.fraction.x())};
    y = {std::min(y.low, entry.fraction.y()),
         std::max(y.high, entry.fraction.y())};
  });
  if (placed == 0) x = y = {};
  std::vector<double> xs;
  std::vector<double> ys;
  const std::size_t stride = std::max<std::size_t>(1, placed / kSample);
  std::size_t i = 0;
  each_point([&](const Entry& entry) {
    if (i++ % stride != 0) return;
    xs.push_back(entry.fraction.x());
    ys.push_back(entry.fraction.y());
  });
  x = AxisExtent(x, std::move(xs));
  y = AxisExtent(y, std::move(ys));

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
  // An extent wider than a double holds has no cells to share out: one
  // column (or row) then, and the points whose distance from its edge is no
  // finite number go to the short list.
  if (!std::isfinite(cell_width_)) {
    columns_ = 1;
    cell_width_ = 1;
  }
  if (!std::isfinite(cell_height_)) {
    rows_ = 1;
    cell_height_ = 1;
  }

  // Counted, then placed: each cell's spawns in one run.
  const std::size_t cells =
      static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
  starts_.assign(cells + 1, 0);
  loose_.clear();
  each_point([&](const Entry& entry) {
    const std::int32_t cell = CellOf(entry.fraction);
    if (cell == kLoose) {
      loose_.push_back(entry);
      place_[static_cast<std::size_t>(entry.k)] = kLoose;
    } else {
      ++starts_[static_cast<std::size_t>(cell) + 1];
    }
  });
  for (std::size_t c = 0; c < cells; ++c) starts_[c + 1] += starts_[c];
  entries_.assign(starts_[cells], Entry{});
  each_point([&](const Entry& entry) {
    const std::int32_t cell = CellOf(entry.fraction);
    if (cell == kLoose) return;
    // starts_[c] serves as the next free place of cell c meanwhile.
    const std::uint32_t at = starts_[static_cast<std::size_t>(cell)]++;
    entries_[at] = entry;
    place_[static_cast<std::size_t>(entry.k)] = static_cast<std::int32_t>(at);
  });
  // Each start has moved on to the next cell's; shifted back.
  for (std::size_t c = cells; c > 0; --c) starts_[c] = starts_[c - 1];
  starts_[0] = 0;
  // Moved spawns may join the short list until it is this long; then the
  // grid is laid out afresh, which costs about as much as that many moves.
  loose_limit_ = loose_.size() + 256 + count / 128;
}

void SpawnIndex::Update(int k, const QPointF& fraction) {
  std::int32_t& place = place_[static_cast<std::size_t>(k)];
  if (place >= 0) {
    entries_[static_cast<std::size_t>(place)].k = kGone;
  } else if (place == kLoose) {
    const auto it =
        std::find_if(loose_.begin(), loose_.end(),
                     [k](const Entry& entry) { return entry.k == k; });
    *it = loose_.back();
    loose_.pop_back();
  }
  place = kUnplaced;
  if (!IsPlaced(fraction)) return;
  place = kLoose;
  loose_.push_back({fraction, static_cast<std::int32_t>(k)});
  if (loose_.size() <= loose_limit_) return;

  // The grid is laid out over what it holds, so from a copy.
  std::vector<Entry> entries;
  entries.reserve(entries_.size() + loose_.size());
  for (const Entry& entry : entries_) {
    if (entry.k != kGone) entries.push_back(entry);
  }
  entries.insert(entries.end(), loose_.begin(), loose_.end());
  Lay(
      [&entries](const auto& visit) {
        for (const Entry& entry : entries) visit(entry);
      },
      place_.size());
}

std::int32_t SpawnIndex::CellOf(const QPointF& fraction) const {
  const double x = fraction.x();
  const double y = fraction.y();
  if (x < left_ || x > right_ || y < top_ || y > bottom_) return kLoose;
  const double column = std::floor((x - left_) / cell_width_);
  const double row = std::floor((y - top_) / cell_height_);
  // Points so far apart that their distance is no finite number give no
  // cell (inf / inf); they go to the short list.
  if (!std::isfinite(column) || !std::isfinite(row)) return kLoose;
  // The right and bottom edges belong to the last cell.
  const auto last_column = static_cast<double>(columns_ - 1);
  const auto last_row = static_cast<double>(rows_ - 1);
  return static_cast<std::int32_t>(
      static_cast<int>(std::clamp(row, 0.0, last_row)) * columns_ +
      static_cast<int>(std::clamp(column, 0.0, last_column)));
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
