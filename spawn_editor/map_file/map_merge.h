#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The one three-way merge of a map: the map as opened (base), this
// program's version of it (mine) and another program's (theirs). Each spawn
// coordinate (its four bytes, as one unit) and each other byte takes the
// side that changed it; where both changed it alike that value is taken,
// and where both changed it differently it is a conflict, which keeps
// mine's bytes until it is settled. Tarnwell's save, Ostrav's watch of the
// disk and `maptool merge` all merge through it.
namespace tarnwell {

enum class MergeSide { kMine, kTheirs };

// A coordinate theirs changed and mine did not: spawn `spawn`'s `axis`
// (0 x, 1 y, 2 z), whose four bytes lie at `offset`.
struct TakenCoordinate {
  std::size_t spawn = 0;
  std::size_t axis = 0;
  std::int64_t offset = 0;
};

// Bytes outside every coordinate, [offset, offset + length).
struct ByteRange {
  std::int64_t offset = 0;
  std::int64_t length = 0;
};

// A coordinate both sides changed to different bytes. The values are as the
// map reader decodes them; the bytes are kept, so that a value that reads
// back alike on both sides (two NaNs) still settles to the side chosen.
struct CoordinateConflict {
  std::size_t spawn = 0;
  std::size_t axis = 0;
  std::int64_t offset = 0;
  double base = 0;
  double mine = 0;
  double theirs = 0;
  std::array<std::uint8_t, 4> mine_bytes{};
  std::array<std::uint8_t, 4> theirs_bytes{};
  MergeSide take = MergeSide::kMine;  // what Settle writes
};

// A run of other bytes that both sides changed, each byte differently from
// the other side: [offset, offset + base_bytes.size()).
struct ByteConflict {
  std::int64_t offset = 0;
  std::vector<std::uint8_t> base_bytes;
  std::vector<std::uint8_t> mine_bytes;
  std::vector<std::uint8_t> theirs_bytes;
  MergeSide take = MergeSide::kMine;
};

struct MapMerge {
  // Why the three cannot be merged, in plain words naming the side ("theirs
  // is 1024 bytes longer than the map as opened"); empty when they were.
  // The caller then falls back to choosing one side whole.
  std::string refusal;
  // The merged map; each conflict holds the side its `take` names once
  // settled, mine's bytes before.
  std::vector<std::uint8_t> image;
  // What came from theirs, in file order.
  std::vector<TakenCoordinate> taken_coordinates;
  std::vector<ByteRange> taken_bytes;
  // What both changed differently, in file order.
  std::vector<CoordinateConflict> coordinate_conflicts;
  std::vector<ByteConflict> byte_conflicts;

  bool merged() const { return refusal.empty(); }
  bool has_conflicts() const {
    return !coordinate_conflicts.empty() || !byte_conflicts.empty();
  }
};

// Merges the three images. They are merged only when all three are maps of
// the same length with the same spawn table (count and offset), and the
// merge is one too; otherwise `refusal` says why and the rest is empty.
// Compares in large blocks and touches single bytes only where theirs
// differs from base, so that a merge costs about one copy of the map.
MapMerge MergeMaps(std::span<const std::uint8_t> base,
                   std::span<const std::uint8_t> mine,
                   std::span<const std::uint8_t> theirs);

// Writes into merge.image the side each conflict's `take` names. May be
// called again after changing the choices.
void Settle(MapMerge& merge);

// Sets every conflict's `take` to `side`, then settles.
void Settle(MapMerge& merge, MergeSide side);

}  // namespace tarnwell
