#include "spawn_editor/map_file/map_merge.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "spawn_editor/floats/hex_to_float.h"
#include "spawn_editor/map_file/map_bytes.h"
#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/spawn_bytes.h"

namespace tarnwell {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Large enough that memcmp runs at memory speed, small enough that a
// difference found does not cost a long second look.
constexpr std::int64_t kBlock = 4096;
// A record's x, y and z: the first 12 of its bytes.
constexpr std::int64_t kCoordinateBytes = 12;

std::string Spawns(std::uint32_t count) {
  return std::to_string(count) + (count == 1 ? " spawn" : " spawns");
}

std::string LengthRefusal(const char* side, std::size_t length,
                          std::size_t base_length) {
  const bool is_longer = length > base_length;
  const std::size_t by =
      is_longer ? length - base_length : base_length - length;
  return std::string(side) + " is " + std::to_string(by) +
         (by == 1 ? " byte " : " bytes ") + (is_longer ? "longer" : "shorter") +
         " than the map as opened";
}

// The side's spawn layout, or why it has none in `refusal`.
std::optional<SpawnLayout> LayoutOf(const char* side, Bytes image,
                                    std::string& refusal) {
  try {
    return ReadSpawnLayout(image);
  } catch (const MapError& e) {
    refusal = std::string(side) + " is not a map: " + e.what();
    return std::nullopt;
  }
}

std::string LayoutRefusal(const char* side, const SpawnLayout& layout,
                          const SpawnLayout& base) {
  if (layout.SpawnCount != base.SpawnCount) {
    return std::string(side) + " has " + Spawns(layout.SpawnCount) +
           " where the map as opened has " + std::to_string(base.SpawnCount);
  }
  return std::string(side) + " keeps its spawns at offset " +
         std::to_string(layout.SpawnTableOffset) +
         " where the map as opened keeps them at " +
         std::to_string(base.SpawnTableOffset);
}

// The first offset from `from` on where `a` and `b` differ; `end` for none.
std::int64_t NextDifference(const std::uint8_t* a, const std::uint8_t* b,
                            std::int64_t from, std::int64_t end) {
  while (from < end) {
    const std::int64_t size = std::min(kBlock, end - from);
    if (std::memcmp(a + from, b + from, static_cast<std::size_t>(size)) != 0) {
      return std::mismatch(a + from, a + from + size, b + from).first - a;
    }
    from += size;
  }
  return end;
}

// Extends the last range when `offset` follows it, or starts a new one.
void Extend(std::vector<ByteRange>& ranges, std::int64_t offset) {
  if (!ranges.empty() &&
      ranges.back().offset + ranges.back().length == offset) {
    ++ranges.back().length;
  } else {
    ranges.push_back({offset, 1});
  }
}

double Decoded(Bytes image, std::int64_t offset) {
  return HexToFloat(ReadHexBytes(image, offset, 4, "a coordinate"));
}

// One merge of three images already found alike in length and layout.
class Merger {
 public:
  Merger(Bytes base, Bytes mine, Bytes theirs, const SpawnLayout& layout,
         MapMerge& merge)
      : base_(base),
        mine_(mine),
        theirs_(theirs),
        layout_(layout),
        merge_(merge) {}

  void Run() {
    merge_.image.assign(mine_.begin(), mine_.end());
    const auto end = static_cast<std::int64_t>(base_.size());
    std::vector<ByteRange> conflicts;
    // Where theirs is as base, the merge is mine's, which it already holds.
    for (std::int64_t at = NextDifference(base_.data(), theirs_.data(), 0, end);
         at < end; at = NextDifference(base_.data(), theirs_.data(), at, end)) {
      const std::int64_t coordinate = CoordinateAt(at);
      if (coordinate >= 0) {
        MergeCoordinate(coordinate);
        at = coordinate + 4;
      } else {
        MergeByte(at, conflicts);
        ++at;
      }
    }
    for (const ByteRange& range : conflicts) {
      const auto Slice = [&](Bytes side) {
        const auto first = side.begin() + range.offset;
        return std::vector<std::uint8_t>(first, first + range.length);
      };
      merge_.byte_conflicts.push_back(
          {range.offset, Slice(base_), Slice(mine_), Slice(theirs_)});
    }
  }

 private:
  // The offset of the coordinate whose bytes hold `at`; -1 for none.
  std::int64_t CoordinateAt(std::int64_t at) const {
    const std::int64_t into = at - layout_.SpawnTableOffset;
    if (into < 0 || into >= kSpawnRecordSize * layout_.SpawnCount) return -1;
    const std::int64_t in_record = into % kSpawnRecordSize;
    if (in_record >= kCoordinateBytes) return -1;
    return at - in_record % 4;
  }

  bool Same(Bytes a, Bytes b, std::int64_t offset) const {
    return std::memcmp(a.data() + offset, b.data() + offset, 4) == 0;
  }

  // Theirs changed the coordinate at `offset`.
  void MergeCoordinate(std::int64_t offset) {
    const std::int64_t into = offset - layout_.SpawnTableOffset;
    const auto spawn = static_cast<std::size_t>(into / kSpawnRecordSize);
    const auto axis = static_cast<std::size_t>(into % kSpawnRecordSize / 4);
    if (Same(mine_, base_, offset)) {
      std::memcpy(merge_.image.data() + offset, theirs_.data() + offset, 4);
      merge_.taken_coordinates.push_back({spawn, axis, offset});
      return;
    }
    if (Same(mine_, theirs_, offset)) return;
    CoordinateConflict conflict{spawn,
                                axis,
                                offset,
                                Decoded(base_, offset),
                                Decoded(mine_, offset),
                                Decoded(theirs_, offset)};
    std::memcpy(conflict.mine_bytes.data(), mine_.data() + offset, 4);
    std::memcpy(conflict.theirs_bytes.data(), theirs_.data() + offset, 4);
    merge_.coordinate_conflicts.push_back(conflict);
  }

  // Theirs changed the byte at `at`, which is no coordinate's.
  void MergeByte(std::int64_t at, std::vector<ByteRange>& conflicts) {
    const auto i = static_cast<std::size_t>(at);
    if (mine_[i] == base_[i]) {
      merge_.image[i] = theirs_[i];
      Extend(merge_.taken_bytes, at);
    } else if (mine_[i] != theirs_[i]) {
      Extend(conflicts, at);
    }
  }

  Bytes base_;
  Bytes mine_;
  Bytes theirs_;
  SpawnLayout layout_;
  MapMerge& merge_;
};

// Why the three cannot be merged; empty when they can. `layout` receives
// base's.
std::string Refusal(Bytes base, Bytes mine, Bytes theirs, SpawnLayout& layout) {
  const struct {
    const char* name;
    Bytes image;
  } sides[] = {{"mine", mine}, {"theirs", theirs}};
  for (const auto& side : sides) {
    if (side.image.size() != base.size()) {
      return LengthRefusal(side.name, side.image.size(), base.size());
    }
  }
  std::string refusal;
  const std::optional<SpawnLayout> base_layout =
      LayoutOf("the map as opened", base, refusal);
  if (!base_layout) return refusal;
  for (const auto& side : sides) {
    const std::optional<SpawnLayout> side_layout =
        LayoutOf(side.name, side.image, refusal);
    if (!side_layout) return refusal;
    if (*side_layout != *base_layout) {
      return LayoutRefusal(side.name, *side_layout, *base_layout);
    }
  }
  layout = *base_layout;
  return {};
}

template <typename Conflict>
void Put(std::vector<std::uint8_t>& image, const Conflict& conflict) {
  const auto& bytes = conflict.take == MergeSide::kMine ? conflict.mine_bytes
                                                        : conflict.theirs_bytes;
  std::copy(bytes.begin(), bytes.end(), image.begin() + conflict.offset);
}

}  // namespace

MapMerge MergeMaps(Bytes base, Bytes mine, Bytes theirs) {
  MapMerge merge;
  SpawnLayout layout;
  merge.refusal = Refusal(base, mine, theirs, layout);
  if (!merge.merged()) return merge;
  Merger(base, mine, theirs, layout, merge).Run();
  // Other bytes taken from theirs may be the header's: the two sides'
  // headers, each finding the same table, could together find another.
  if (!merge.taken_bytes.empty()) {
    std::string refusal;
    const std::optional<SpawnLayout> merged =
        LayoutOf("the merge", merge.image, refusal);
    if (!merged || *merged != layout) {
      MapMerge refused;
      refused.refusal =
          merged ? "mine and theirs changed the map's header in ways that "
                   "together move its spawn table"
                 : refusal;
      return refused;
    }
  }
  return merge;
}

void Settle(MapMerge& merge) {
  for (const CoordinateConflict& conflict : merge.coordinate_conflicts) {
    Put(merge.image, conflict);
  }
  for (const ByteConflict& conflict : merge.byte_conflicts) {
    Put(merge.image, conflict);
  }
}

void Settle(MapMerge& merge, MergeSide side) {
  for (CoordinateConflict& conflict : merge.coordinate_conflicts) {
    conflict.take = side;
  }
  for (ByteConflict& conflict : merge.byte_conflicts) conflict.take = side;
  Settle(merge);
}

}  // namespace tarnwell
