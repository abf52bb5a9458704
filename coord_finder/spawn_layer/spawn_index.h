#pragma once

#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <optional>
#include <vector>

namespace coord_finder {

// A grid over picture-fraction space for finding spawns by position without
// a scan. Points that are not finite are kept out. The grid covers the bulk
// of the points; far outliers sit in a short list of their own, so one
// spawn far off the map does not crowd all others into one cell.
class SpawnIndex {
 public:
  // Indexes `fractions[k]` for every k; NaN coordinates mean unplaced.
  explicit SpawnIndex(const std::vector<QPointF>& fractions);

  // Spawn k now lies at `fraction` (NaN: unplaced).
  void Update(int k, const QPointF& fraction);

  // Calls `visit(k)` for every indexed spawn that may lie inside `area`
  // (fraction space, edges included): every one that does, and possibly a
  // few more nearby; the caller checks the position.
  template <typename Visit>
  void ForEachNear(const QRectF& area, Visit&& visit) const;

 private:
  static constexpr std::int32_t kNone = -1;
  static constexpr std::int32_t kOutlier = -2;

  // The cell of a finite fraction, or kOutlier outside the grid.
  std::int32_t CellOf(const QPointF& fraction) const;
  void Link(int k, std::int32_t cell);
  void Unlink(int k);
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
  // Each cell's spawns as a doubly linked list through next_ and prev_, so
  // that a move unlinks and links in constant time.
  std::vector<std::int32_t> head_;
  std::vector<std::int32_t> next_;
  std::vector<std::int32_t> prev_;
  std::vector<std::int32_t> cell_;  // kNone unplaced, kOutlier listed apart
  std::vector<std::int32_t> outliers_;
};

template <typename Visit>
void SpawnIndex::ForEachNear(const QRectF& area, Visit&& visit) const {
  for (const std::int32_t k : outliers_) visit(static_cast<int>(k));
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
    for (int column = first_column; column <= last_column; ++column) {
      for (std::int32_t k = head_[base + static_cast<std::size_t>(column)];
           k != kNone; k = next_[static_cast<std::size_t>(k)]) {
        visit(static_cast<int>(k));
      }
    }
  }
}

}  // namespace coord_finder
