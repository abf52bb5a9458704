#pragma once

#include <QPointF>
#include <QRectF>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace coord_finder {

// A grid over picture-fraction space for finding spawns by position without
// a scan. Points that are not finite are kept out. The grid covers the bulk
// of the points; far outliers sit in a short list of their own, so one
// spawn far off the map does not crowd all others into one cell.
//
// Each cell's spawns lie next to each other with their positions, so that
// an area is read in order. A spawn that moves leaves a gap behind and
// joins the short list; once that list grows long the grid is laid out
// afresh.
class SpawnIndex {
 public:
  // Indexes `fractions[k]` for every k; NaN coordinates mean unplaced.
  explicit SpawnIndex(const std::vector<QPointF>& fractions);

  // Spawn k now lies at `fraction` (NaN: unplaced).
  void Update(int k, const QPointF& fraction);

  // Calls `visit(k, fraction)` for every indexed spawn that may lie inside
  // `area` (fraction space, edges included): every one that does, and
  // possibly some more nearby; the caller checks the position.
  template <typename Visit>
  void ForEachNear(const QRectF& area, Visit&& visit) const;

 private:
  struct Entry {
    QPointF fraction;
    std::int32_t k = 0;  // kGone once the spawn has moved away
  };

  static constexpr std::int32_t kGone = -1;
  static constexpr std::int32_t kUnplaced = -1;
  static constexpr std::int32_t kLoose = -2;

  // Lays out the grid for the points that `each_point(visit)` passes to
  // `visit` as Entry values, which become its cells' contents or the short
  // list; `count` is the number of spawns.
  template <typename EachPoint>
  void Lay(const EachPoint& each_point, std::size_t count);
  // The cell of a finite fraction, or kLoose outside the grid.
  std::int32_t CellOf(const QPointF& fraction) const;
  // The range of columns or rows that [low, high] touches, clamped.
  static bool CellRange(double low, double high, double origin, double size,
                        int cells, int& first, int& last);

  // The part of fraction space the grid covers, edges included.
  double left_ = 0;
  double top_ = 0;
  double right_ = 0;
  double bottom_ = 0;
  double cell_width_ = 1;
  double cell_height_ = 1;
  int columns_ = 1;
  int rows_ = 1;
  // Cell c's spawns are entries_[starts_[c]] ... entries_[starts_[c + 1] - 1].
  std::vector<std::uint32_t> starts_;
  std::vector<Entry> entries_;
  // Where spawn k is: its place in entries_, kLoose, or kUnplaced.
  std::vector<std::int32_t> place_;
  // Spawns off the grid or moved since it was laid out.
  std::vector<Entry> loose_;
  std::size_t loose_limit_ = 0;
};

template <typename Visit>
void SpawnIndex::ForEachNear(const QRectF& area, Visit&& visit) const {
  for (const Entry& entry : loose_) {
    visit(static_cast<int>(entry.k), entry.fraction);
  }
  int first_column = 0;
  int last_column = 0;
  int first_row = 0;
  int last_row = 0;
  if (!CellRange(area.left(), area.right(), left_, cell_width_, columns_,
                 first_column, last_column) ||
      !CellRange(area.top(), area.bottom(), top_, cell_height_, rows_,
                 first_row, last_row)) {
    return;
  }
  for (int row = first_row; row <= last_row; ++row) {
    const std::size_t base =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_);
    // A row's cells follow each other, so a row of them is one run.
    const std::uint32_t from =
        starts_[base + static_cast<std::size_t>(first_column)];
    const std::uint32_t to =
        starts_[base + static_cast<std::size_t>(last_column) + 1];
    for (std::uint32_t i = from; i < to; ++i) {
      const Entry& entry = entries_[i];
      if (entry.k != kGone) visit(static_cast<int>(entry.k), entry.fraction);
    }
  }
}

}  // namespace coord_finder
