// Saving through the map core's writer, with what it compares kept right
// across several saves, and its result said in the layer's own words.
//
// The writer re-encodes only the coordinates whose working value differs
// bit for bit from LoadedSpawns, and keeps the image's bytes for the rest.
// So LoadedSpawns is held as the values whose bytes the image holds: the
// values as read, then those of the last save. A coordinate put back at its
// value as read must get its bytes as read, which an encoding need not
// reproduce; where the image no longer holds them, they are put back into
// it, with that value as its baseline, before the write. The table goes on
// knowing what the map on disk holds (the image with DiskDifference laid
// over it), so that the writer takes none of this for another program's
// change.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_layer/spawn_steps.h"
#include "spawn_editor/floats/hex_to_float.h"
#include "spawn_editor/map_file/disk_merge.h"
#include "spawn_editor/map_file/map_bytes.h"
#include "spawn_editor/map_file/map_texts.h"
#include "spawn_editor/map_file/map_writer.h"
#include "spawn_editor/map_file/source_file.h"
#include "spawn_editor/map_file/spawn_bytes.h"
#include "toolkit/core/save_file.h"

namespace coord_finder {

// Bytes put into the image before a write, four for each offset.
struct BytesPutBack {
  std::vector<std::int64_t> offsets;
  std::vector<std::array<std::uint8_t, 4>> bytes;
};

namespace {

using tarnwell::CoordinateOffset;

double& Axis(tarnwell::SpawnPoint& point, int c) {
  return tarnwell::Coordinate(point, static_cast<std::size_t>(c));
}

// Whether the map at `path` holds `records` where the spawn records lie.
bool HoldsTheSpawnRecords(const tarnwell::SpawnTable& table,
                          const std::string& path,
                          const std::vector<std::uint8_t>& records) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly) || !file.seek(table.SpawnTableOffset)) {
    return false;
  }
  const QByteArray on_disk = file.read(static_cast<qint64>(records.size()));
  return on_disk.size() == static_cast<qsizetype>(records.size()) &&
         std::equal(on_disk.begin(), on_disk.end(), records.begin(),
                    [](char a, std::uint8_t b) {
                      return static_cast<std::uint8_t>(a) == b;
                    });
}

// `put_back` in ascending order of offset, as the image takes them.
BytesPutBack SortedByOffset(const BytesPutBack& put_back) {
  std::vector<std::size_t> order(put_back.offsets.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&put_back](std::size_t a, std::size_t b) {
              return put_back.offsets[a] < put_back.offsets[b];
            });
  BytesPutBack sorted;
  for (const std::size_t i : order) {
    sorted.offsets.push_back(put_back.offsets[i]);
    sorted.bytes.push_back(put_back.bytes[i]);
  }
  return sorted;
}

// What the image holds now at the offsets of `put_back`.
BytesPutBack HeldAt(const tarnwell::SpawnTable& table,
                    const BytesPutBack& put_back) {
  BytesPutBack held{put_back.offsets, {}};
  held.bytes.resize(put_back.offsets.size());
  for (std::size_t i = 0; i < put_back.offsets.size(); ++i) {
    const auto at = table.MapImage.begin() +
                    static_cast<std::ptrdiff_t>(put_back.offsets[i]);
    std::copy(at, at + 4, held.bytes[i].begin());
  }
  return held;
}

// The coordinates the writer encodes: those away from their baseline.
std::vector<std::pair<std::size_t, int>> AwayFromBaseline(
    tarnwell::SpawnTable& table) {
  std::vector<std::pair<std::size_t, int>> encoded;
  for (std::size_t k = 0; k < table.Spawns.size(); ++k) {
    for (int c = 0; c < 3; ++c) {
      if (tarnwell::IsChanged(Axis(table.Spawns[k], c),
                              Axis(table.LoadedSpawns[k], c))) {
        encoded.emplace_back(k, c);
      }
    }
  }
  return encoded;
}

// Writes the table to `path` through the map core and says how that went
// in the layer's words. Another program's change is asked about first, in
// the words the spawn editor asks it; Yes writes over it.
bool Write(tarnwell::SpawnTable& table, const std::string& path,
           toolkit::Dialogs& dialogs) {
  using Outcome = tarnwell::MapSaveResult::Outcome;
  tarnwell::MapSaveResult result =
      tarnwell::SaveSpawnTable(table, path, dialogs);
  if (result.outcome == Outcome::kChangedOnDisk) {
    if (dialogs.MsgBox(tarnwell::kChangedOnDisk,
                       toolkit::kYesNo | toolkit::kDefaultButton2) !=
        toolkit::kYes) {
      return false;
    }
    result = tarnwell::SaveSpawnTable(table, path, dialogs,
                                      {.write_over_changes = true});
  }
  switch (result.outcome) {
    case Outcome::kSaved:
      return true;
    case Outcome::kSavedNotDurable:
      // Saved, with a doubt: said as it is.
      dialogs.MsgBox(
          "The map \"" + path + "\" was " +
              toolkit::NotDurableReason(QString::fromStdString(result.reason))
                  .toStdString() +
              ".",
          toolkit::kExclamation);
      return true;
    case Outcome::kChangedOnDisk:
    case Outcome::kAbandoned:
      return false;
    case Outcome::kFailed:
    case Outcome::kFailedPartWritten:
      break;
  }
  const std::string name =
      QFileInfo(QString::fromStdString(path)).fileName().toStdString();
  dialogs.MsgBox("Could not save " + name + ": " + result.reason +
                     ". Your changes are kept.",
                 toolkit::kExclamation);
  return false;
}

}  // namespace

void SpawnLayer::KeepBytesAsRead() {
  // Nothing saved yet: the image holds every coordinate's bytes as read,
  // and LoadedSpawns the values as read, so nothing is to be put back.
  // The bytes are kept for later saves, before this one changes them.
  bytes_as_read_.resize(table_.Spawns.size());
  for (std::size_t k = 0; k < bytes_as_read_.size(); ++k) {
    const auto first =
        table_.MapImage.begin() +
        static_cast<std::ptrdiff_t>(CoordinateOffset(table_, k, 0));
    std::copy(first, first + 12, bytes_as_read_[k].begin());
  }
}

BytesPutBack SpawnLayer::BytesToPutBack() {
  BytesPutBack put_back;
  // A coordinate back at its value as read gets its bytes as read, and
  // that value as its baseline.
  for (std::size_t k = 0; k < values_as_read_.size(); ++k) {
    for (int c = 0; c < 3; ++c) {
      double& baseline = Axis(table_.LoadedSpawns[k], c);
      const double as_read = Axis(values_as_read_[k], c);
      if (tarnwell::IsChanged(Axis(table_.Spawns[k], c), as_read)) continue;
      const auto read_bytes = bytes_as_read_[k].begin() + 4 * c;
      const std::int64_t offset = CoordinateOffset(table_, k, c);
      if (!std::equal(
              read_bytes, read_bytes + 4,
              table_.MapImage.begin() + static_cast<std::ptrdiff_t>(offset))) {
        put_back.offsets.push_back(offset);
        put_back.bytes.emplace_back();
        std::copy(read_bytes, read_bytes + 4, put_back.bytes.back().begin());
      }
      baseline = as_read;
    }
  }
  // Likewise a coordinate back at a value an earlier save showed: it gets
  // the bytes that save wrote, which encoding the value shown need not give.
  for (const auto& [at, known] : bytes_as_saved_) {
    const std::size_t k = at / 3;
    const int c = static_cast<int>(at % 3);
    const double working = Axis(table_.Spawns[k], c);
    double& baseline = Axis(table_.LoadedSpawns[k], c);
    if (!tarnwell::IsChanged(working, baseline)) continue;
    for (const auto& [value, value_bytes] : known) {
      if (tarnwell::IsChanged(working, value)) continue;
      const std::int64_t offset = CoordinateOffset(table_, k, c);
      if (!std::equal(
              value_bytes.begin(), value_bytes.end(),
              table_.MapImage.begin() + static_cast<std::ptrdiff_t>(offset))) {
        put_back.offsets.push_back(offset);
        put_back.bytes.push_back(value_bytes);
      }
      baseline = working;
      break;
    }
  }
  return SortedByOffset(put_back);
}

BytesPutBack SpawnLayer::PutBytesBack() {
  const BytesPutBack put_back = BytesToPutBack();
  BytesPutBack replaced = HeldAt(table_, put_back);
  tarnwell::PutKeepingDisk(table_, put_back.offsets, put_back.bytes);
  return replaced;
}

void SpawnLayer::Restore(const BytesPutBack& replaced,
                         std::vector<tarnwell::SpawnPoint> baseline,
                         const std::vector<std::uint8_t>& records_before) {
  // The image and the baseline back as they were: the table still knows
  // what the disk holds through PutKeepingDisk.
  tarnwell::PutKeepingDisk(table_, replaced.offsets, replaced.bytes);
  table_.LoadedSpawns = std::move(baseline);
  if (!HoldsTheSpawnRecords(table_, path_, records_before)) {
    undo_stack_.resetClean();
  }
}

void SpawnLayer::Settle(
    const std::vector<std::pair<std::size_t, int>>& encoded) {
  // Each value encoded becomes what the map now holds, as a fresh read of
  // it decodes the bytes, so that nothing shows a value the map lacks.
  SavedValues saved;
  std::vector<int> settled;
  for (const auto& [k, c] : encoded) {
    double& working = Axis(table_.Spawns[k], c);
    const double stored = tarnwell::HexToFloat(tarnwell::ReadHexBytes(
        table_.MapImage, CoordinateOffset(table_, k, c), 4));
    if (!tarnwell::IsChanged(working, stored)) continue;
    saved[3 * k + static_cast<std::size_t>(c)] = {working, stored};
    working = stored;
    auto& known = bytes_as_saved_[3 * k + static_cast<std::size_t>(c)];
    const bool is_known =
        std::any_of(known.begin(), known.end(), [stored](const auto& entry) {
          return !tarnwell::IsChanged(entry.first, stored);
        });
    if (!is_known) {
      std::array<std::uint8_t, 4> written;
      const auto from =
          table_.MapImage.begin() +
          static_cast<std::ptrdiff_t>(CoordinateOffset(table_, k, c));
      std::copy(from, from + 4, written.begin());
      known.emplace_back(stored, written);
    }
    if (settled.empty() || settled.back() != static_cast<int>(k)) {
      settled.push_back(static_cast<int>(k));
    }
  }
  table_.LoadedSpawns = table_.Spawns;
  for (SpawnChange* change : changes_) change->Settle(saved);
  for (const int k : settled) {
    Apply(k, table_.Spawns[static_cast<std::size_t>(k)]);
  }
}

bool SpawnLayer::Save(toolkit::Dialogs& dialogs) {
  if (!IsOpen()) return false;
  const bool is_first = values_as_read_.empty();
  if (is_first) KeepBytesAsRead();
  // What the map held when the stack was last clean, as far as the table
  // knows: a failure that changes it leaves nothing clean to undo to.
  const std::vector<std::uint8_t> records_before = tarnwell::KnownBytesOnDisk(
      table_, table_.SpawnTableOffset,
      table_.SpawnTableOffset + tarnwell::CoordinatesLength(table_));
  // Kept to go back to if the write fails: what the next save compares with
  // must stay as it was.
  std::vector<tarnwell::SpawnPoint> baseline_before = table_.LoadedSpawns;

  const BytesPutBack replaced = PutBytesBack();
  const std::vector<std::pair<std::size_t, int>> encoded =
      AwayFromBaseline(table_);

  if (!Write(table_, path_, dialogs)) {
    Restore(replaced, std::move(baseline_before), records_before);
    return false;
  }
  if (is_first) values_as_read_ = std::move(table_.LoadedSpawns);
  Settle(encoded);
  undo_stack_.setClean();
  emit Saved();
  return true;
}

tarnwell::DiskMerge SpawnLayer::MergeWithDisk() {
  if (!IsOpen()) {
    tarnwell::DiskMerge none;
    none.merge.refusal = "no map is open";
    return none;
  }
  // Mine is what a save would write: a coordinate back at a value as read
  // or as saved has those bytes, which encoding the value need not give.
  std::vector<tarnwell::SpawnPoint> baseline = table_.LoadedSpawns;
  const BytesPutBack replaced = PutBytesBack();
  tarnwell::DiskMerge merge = tarnwell::MergeFromDisk(table_, path_);
  tarnwell::PutKeepingDisk(table_, replaced.offsets, replaced.bytes);
  table_.LoadedSpawns = std::move(baseline);
  return merge;
}

}  // namespace coord_finder
