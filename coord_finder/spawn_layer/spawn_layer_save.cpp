// Saving through Tarnwell's writer, with what it compares kept right across
// several saves.
//
// The writer re-encodes only the coordinates whose working value differs
// bit for bit from LoadedSpawns, and keeps the image's bytes for the rest.
// So LoadedSpawns is held as the values whose bytes the image (and the map
// on disk) holds: the values as read, then those of the last save. A
// coordinate put back at its value as read must get its bytes as read,
// which an encoding need not reproduce; where the image no longer holds
// them, they are put back into it, with that value as its baseline, just
// before the write, and taken out again if the write fails.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "spawn_editor/map_file/map_writer.h"

namespace coord_finder {
namespace {

double& Axis(tarnwell::SpawnPoint& point, int c) {
  return c == 0 ? point.x : c == 1 ? point.y : point.z;
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Whether the map at `path` still holds the image's spawn records, as a
// save that failed before it wrote anything leaves it. One that stopped
// part-way, or another program, may have changed them.
bool HoldsTheSpawnRecords(const tarnwell::SpawnTable& table,
                          const std::string& path) {
  const std::int64_t first = table.SpawnTableOffset;
  const std::int64_t length =
      tarnwell::kSpawnRecordSize * (std::int64_t{table.SpawnCount} - 1) + 12;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly) || !file.seek(first)) return false;
  const QByteArray on_disk = file.read(length);
  return on_disk.size() == length &&
         std::equal(on_disk.begin(), on_disk.end(),
                    table.MapImage.begin() + first, [](char a, std::uint8_t b) {
                      return static_cast<std::uint8_t>(a) == b;
                    });
}

// What one coordinate held before its bytes as read were put back.
struct Restored {
  std::size_t k = 0;
  int c = 0;
  std::array<std::uint8_t, 4> bytes{};
  double baseline = 0;
};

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
          static_cast<std::ptrdiff_t>(table_.SpawnTableOffset +
                                      tarnwell::kSpawnRecordSize *
                                          static_cast<std::int64_t>(k));
      std::copy(first, first + 12, bytes_as_read_[k].begin());
    }
  }
  std::vector<Restored> restored;
  for (std::size_t k = 0; !is_first && k < table_.Spawns.size(); ++k) {
    for (int c = 0; c < 3; ++c) {
      double& baseline = Axis(table_.LoadedSpawns[k], c);
      const double as_read = Axis(values_as_read_[k], c);
      if (!SameBits(Axis(table_.Spawns[k], c), as_read)) continue;
      const auto read_bytes = bytes_as_read_[k].begin() + 4 * c;
      const auto image_bytes =
          table_.MapImage.begin() +
          static_cast<std::ptrdiff_t>(table_.SpawnTableOffset +
                                      tarnwell::kSpawnRecordSize *
                                          static_cast<std::int64_t>(k) +
                                      4 * c);
      if (SameBits(baseline, as_read) &&
          std::equal(read_bytes, read_bytes + 4, image_bytes)) {
        continue;
      }
      Restored before{k, c, {}, baseline};
      std::copy(image_bytes, image_bytes + 4, before.bytes.begin());
      restored.push_back(before);
      std::copy(read_bytes, read_bytes + 4, image_bytes);
      baseline = as_read;
    }
  }

  const auto take_back = [this, &restored] {
    for (const Restored& r : restored) {
      std::copy(
          r.bytes.begin(), r.bytes.end(),
          table_.MapImage.begin() +
              static_cast<std::ptrdiff_t>(table_.SpawnTableOffset +
                                          tarnwell::kSpawnRecordSize *
                                              static_cast<std::int64_t>(r.k) +
                                          4 * r.c));
      Axis(table_.LoadedSpawns[r.k], r.c) = r.baseline;
    }
  };
  bool saved = false;
  try {
    saved = tarnwell::WriteSpawnTable(table_, path_, dialogs);
  } catch (...) {
    take_back();
    throw;
  }
  if (!saved) {
    take_back();
    // Where the map no longer holds what it held when the stack was last
    // clean, undoing back to there must still leave something to save.
    if (!HoldsTheSpawnRecords(table_, path_)) undo_stack_.resetClean();
    return false;
  }
  if (is_first) values_as_read_ = std::move(table_.LoadedSpawns);
  table_.LoadedSpawns = table_.Spawns;
  undo_stack_.setClean();
  return true;
}

}  // namespace coord_finder
