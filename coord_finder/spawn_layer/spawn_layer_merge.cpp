// Taking another program's change to the open map into the layer, its
// history and its save baselines, keeping the user's unsaved moves.
//
// The rule for the history. For each coordinate whose bytes the other
// program changed, with `b` its value as the layer knew the disk (as opened,
// or as last saved) and `t` theirs:
// - every value b in any step, done or undone, becomes t. Before the change,
//   undoing to the clean point (all the way, when nothing was saved since
//   opening) landed on the disk as known; now it lands on the file as it is.
//   Undoing a move that replaced b brings back t, and every other value the
//   user gave stays: no step brings back a value neither side has;
// - where the merge gives the coordinate theirs because the user's working
//   value was stored alike (it left the bytes), that value becomes t too;
// - where the user took theirs for a conflict, every value of the coordinate
//   becomes t: its own moves are no-ops for it, so that redo all lands on the
//   merged working values as undo all lands on the file.
// The working values map the same way (tarnwell::TakeMerge), so each step
// still leads from one state of the history to the next.
// The save baselines follow: the image and LoadedSpawns become theirs, and a
// value as read that was b becomes t with theirs' bytes, so that a later save
// writes exactly the user's changed coordinates over theirs.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_layer/spawn_steps.h"
#include "spawn_editor/map_file/source_file.h"
#include "spawn_editor/map_file/spawn_bytes.h"

namespace coord_finder {

void SpawnLayer::TakeMerge(tarnwell::DiskMerge&& merge) {
  tarnwell::Settle(merge.merge);
  const tarnwell::SpawnTable& theirs = merge.theirs;
  const std::int64_t first = tarnwell::CoordinateOffset(table_, 0, 0);
  const std::vector<std::uint8_t> known = tarnwell::KnownBytesOnDisk(
      table_, first, first + tarnwell::CoordinatesLength(table_));
  std::unordered_map<std::size_t, tarnwell::MergeSide> settled;
  for (const tarnwell::CoordinateConflict& conflict :
       merge.merge.coordinate_conflicts) {
    settled[3 * conflict.spawn + conflict.axis] = conflict.take;
  }

  TakenValues taken;
  for (std::size_t k = 0; k < table_.Spawns.size(); ++k) {
    for (std::size_t c = 0; c < 3; ++c) {
      const std::int64_t at = tarnwell::CoordinateOffset(table_, k, c);
      const auto theirs_bytes =
          theirs.MapImage.begin() + static_cast<std::ptrdiff_t>(at);
      const auto known_bytes =
          known.begin() + static_cast<std::ptrdiff_t>(at - first);
      if (std::equal(known_bytes, known_bytes + 4, theirs_bytes)) continue;
      const std::size_t i = 3 * k + c;
      const auto conflict = settled.find(i);
      TakenValue take;
      take.as_opened = tarnwell::Coordinate(table_.LoadedSpawns[k], c);
      take.given_up = take.as_opened;
      take.theirs = tarnwell::Coordinate(theirs.LoadedSpawns[k], c);
      if (conflict != settled.end()) {
        take.is_every_value = conflict->second == tarnwell::MergeSide::kTheirs;
      } else if (!merge.mine_changed[i]) {
        take.given_up = tarnwell::Coordinate(table_.Spawns[k], c);
      }
      taken[i] = take;
      if (!values_as_read_.empty() &&
          !tarnwell::IsChanged(tarnwell::Coordinate(values_as_read_[k], c),
                               take.as_opened)) {
        tarnwell::Coordinate(values_as_read_[k], c) = take.theirs;
        std::copy(
            theirs_bytes, theirs_bytes + 4,
            bytes_as_read_[k].begin() + static_cast<std::ptrdiff_t>(4 * c));
      }
    }
  }

  // Where neither side changed the bytes, the working value stays even when
  // it is not the one read (it is stored alike): the history leads to it.
  std::vector<tarnwell::SpawnPoint> working = table_.Spawns;
  tarnwell::TakeMerge(table_, std::move(merge));
  for (std::size_t k = 0; k < working.size(); ++k) {
    for (std::size_t c = 0; c < 3; ++c) {
      if (taken.count(3 * k + c) == 0) {
        tarnwell::Coordinate(table_.Spawns[k], c) =
            tarnwell::Coordinate(working[k], c);
      }
    }
  }
  for (SpawnChange* change : changes_) change->TakeIn(taken);
  Place();
  emit SpawnsChanged();
}

}  // namespace coord_finder
