// Saving through Tarnwell's writer, with what it compares kept right across
// several saves.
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
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "spawn_editor/map_file/map_writer.h"
#include "spawn_editor/map_file/source_file.h"
#include "spawn_editor/map_file/spawn_bytes.h"

namespace coord_finder {
namespace {

using tarnwell::Coordinate;
using tarnwell::CoordinateOffset;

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

}  // namespace

bool SpawnLayer::Save(toolkit::Dialogs& dialogs) {
  if (!IsOpen()) return false;
  const bool is_first = values_as_read_.empty();
  if (is_first) {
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
  // What the map held when the stack was last clean, as far as the table
  // knows: a failure that changes it leaves nothing clean to undo to.
  const std::vector<std::uint8_t> records_before = tarnwell::KnownBytesOnDisk(
      table_, table_.SpawnTableOffset,
      table_.SpawnTableOffset + tarnwell::CoordinatesLength(table_));

  std::vector<std::int64_t> offsets;
  std::vector<std::array<std::uint8_t, 4>> bytes;
  for (std::size_t k = 0; !is_first && k < table_.Spawns.size(); ++k) {
    for (std::size_t c = 0; c < 3; ++c) {
      double& baseline = Coordinate(table_.LoadedSpawns[k], c);
      const double as_read = Coordinate(values_as_read_[k], c);
      if (tarnwell::IsChanged(Coordinate(table_.Spawns[k], c), as_read)) {
        continue;
      }
      const auto read_bytes = bytes_as_read_[k].begin() + 4 * c;
      const std::int64_t offset = CoordinateOffset(table_, k, c);
      if (!std::equal(
              read_bytes, read_bytes + 4,
              table_.MapImage.begin() + static_cast<std::ptrdiff_t>(offset))) {
        offsets.push_back(offset);
        bytes.emplace_back();
        std::copy(read_bytes, read_bytes + 4, bytes.back().begin());
      }
      baseline = as_read;
    }
  }
  // Kept whatever the write does: the image then holds the bytes for the
  // baseline, and the table what the disk holds.
  tarnwell::PutKeepingDisk(table_, offsets, bytes);

  if (!tarnwell::WriteSpawnTable(table_, path_, dialogs)) {
    if (!HoldsTheSpawnRecords(table_, path_, records_before)) {
      undo_stack_.resetClean();
    }
    return false;
  }
  if (is_first) values_as_read_ = std::move(table_.LoadedSpawns);
  table_.LoadedSpawns = table_.Spawns;
  undo_stack_.setClean();
  emit Saved();
  return true;
}

}  // namespace coord_finder
