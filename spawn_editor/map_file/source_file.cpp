/*
 * Keeps a table's record of what its file on disk holds, and compares the file against that
 * record. NoteImageOnDisk and NoteBytesOnDisk reset the record after a write: the path, the
 * identity and, after a write that stopped part-way, one span where the disk differs from
 * MapImage. KnownBytesOnDisk and KnownBytesEqual read MapImage with that span laid over it, and
 * PutKeepingDisk changes MapImage while working the span out again, so the record still describes
 * the disk. IsChangedOnDisk first rules out other files and an equal identity that is not recent,
 * then compares the length and only then the content, piece by piece.
 */
#include "spawn_editor/map_file/source_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace tarnwell {
namespace {

// Size of each piece HoldsWhatIsKnown reads, 1 MiB: a 3 MiB map takes three reads.
constexpr std::int64_t kChunk = std::int64_t{1} << 20;

// Cleaned and absolute, so that two spellings of one path compare equal in IsChangedOnDisk.
std::string AbsolutePath(const std::string& path) {
  return QDir::cleanPath(
             QFileInfo(QString::fromStdString(path)).absoluteFilePath())
      .toStdString();
}

// Where the difference lies within [from, to): [first, last), empty when
// it lies outside.
struct Span {
  std::int64_t first;
  std::int64_t last;
};
// Clamps the difference into the window. Example: 10 bytes at 100, window [104, 200) gives [104,
// 110); window [0, 50) gives [50, 50), which is empty.
Span DifferenceWithin(const SpawnTable& table, std::int64_t from,
                      std::int64_t to) {
  const std::int64_t first = std::clamp(table.DiskDifferenceOffset, from, to);
  const std::int64_t last =
      std::clamp(table.DiskDifferenceOffset +
                     static_cast<std::int64_t>(table.DiskDifference.size()),
                 first, to);
  return {first, last};
}

// Whether the `size` bytes at `offset` of what the table knows on disk
// equal `bytes`: MapImage, with the difference laid over it.
bool KnownBytesEqual(const SpawnTable& table, std::int64_t offset,
                     const char* bytes, std::int64_t size) {
  // An empty range counts as equal without calling memcmp; `bytes` is indexed from `offset`, the
  // start of the window.
  const auto Same = [&](const std::uint8_t* known, std::int64_t from,
                        std::int64_t to) {
    return from >= to || std::memcmp(known, bytes + (from - offset),
                                     static_cast<std::size_t>(to - from)) == 0;
  };
  const std::uint8_t* image = table.MapImage.data();
  const std::int64_t end = offset + size;
  // Outside the difference the image, inside it the difference.
  const auto [first, last] = DifferenceWithin(table, offset, end);
  // With no difference both ends of the span sit at `offset`, and the third part covers the whole
  // window from the image.
  return Same(image + offset, offset, first) &&
         (first >= last || Same(table.DiskDifference.data() +
                                    (first - table.DiskDifferenceOffset),
                                first, last)) &&
         Same(image + last, last, end);
}

// Makes the difference the part of `bytes`, which the file holds from
// `offset` on, that differs from MapImage: from the first byte that does
// to the last.
void SetDifference(SpawnTable& table, std::int64_t offset,
                   const std::vector<std::uint8_t>& bytes) {
  const std::uint8_t* image =
      table.MapImage.data() + static_cast<std::ptrdiff_t>(offset);
  // Only as many bytes as both hold are compared, so bytes past the end of MapImage are dropped;
  // `offset` must not pass its end.
  const std::size_t size = std::min(
      table.MapImage.size() - static_cast<std::size_t>(offset), bytes.size());
  std::size_t first = 0;
  while (first < size && image[first] == bytes[first]) ++first;
  // Example: image 10 20 30 40 and bytes 10 99 30 40 at offset 0: first stops at 1 and last at 2,
  // giving one byte at 1. Equal throughout gives first == last == size, an empty difference.
  std::size_t last = size;
  while (last > first && image[last - 1] == bytes[last - 1]) --last;
  table.DiskDifferenceOffset = offset + static_cast<std::int64_t>(first);
  table.DiskDifference.assign(
      bytes.begin() + static_cast<std::ptrdiff_t>(first),
      bytes.begin() + static_cast<std::ptrdiff_t>(last));
}

// Whether the file at `path` holds what the table knows, byte for byte.
// Compared in pieces, so that no second copy of the map is held.
bool HoldsWhatIsKnown(const SpawnTable& table, const QString& path) {
  QFile file(path);
  // A file that cannot be opened counts as not holding it, so IsChangedOnDisk reports a change.
  if (!file.open(QIODevice::ReadOnly)) return false;
  const auto size = static_cast<std::int64_t>(table.MapImage.size());
  // One buffer is reused for every piece; a short read, when the file is shorter, or any differing
  // piece ends with false.
  QByteArray chunk(static_cast<qsizetype>(std::min(kChunk, size)),
                   Qt::Uninitialized);
  std::int64_t done = 0;
  while (done < size) {
    const qint64 want = std::min(kChunk, size - done);
    if (file.read(chunk.data(), want) != want ||
        !KnownBytesEqual(table, done, chunk.constData(), want)) {
      return false;
    }
    done += want;
  }
  // After all the known bytes, one more read that returns a byte shows the file has grown.
  char more = 0;
  return file.read(&more, 1) == 0;
}

}  // namespace

// Clears the difference, so the record says the file holds MapImage exactly.
void NoteImageOnDisk(SpawnTable& table, const std::string& path,
                     const std::optional<toolkit::FileIdentity>& identity) {
  table.SourcePath = AbsolutePath(path);
  table.Source = identity;
  table.DiskDifferenceOffset = 0;
  table.DiskDifference.clear();
}

void NoteBytesOnDisk(SpawnTable& table, const std::string& path,
                     const std::optional<toolkit::FileIdentity>& identity,
                     const std::vector<std::uint8_t>& bytes) {
  NoteImageOnDisk(table, path, identity);
  // Scans all of `bytes` against MapImage from offset 0, after the old difference was cleared.
  SetDifference(table, 0, bytes);
}

std::vector<std::uint8_t> KnownBytesOnDisk(const SpawnTable& table,
                                           std::int64_t first,
                                           std::int64_t end) {
  // Needs 0 <= first <= end <= the size of MapImage. Example: difference AA BB at 8, window [9,
  // 12): the span is [9, 10), so byte 0 of the result becomes BB.
  std::vector<std::uint8_t> bytes(
      table.MapImage.begin() + static_cast<std::ptrdiff_t>(first),
      table.MapImage.begin() + static_cast<std::ptrdiff_t>(end));
  const auto [from, to] = DifferenceWithin(table, first, end);
  if (from < to) {
    std::copy(
        table.DiskDifference.begin() +
            static_cast<std::ptrdiff_t>(from - table.DiskDifferenceOffset),
        table.DiskDifference.begin() +
            static_cast<std::ptrdiff_t>(to - table.DiskDifferenceOffset),
        bytes.begin() + static_cast<std::ptrdiff_t>(from - first));
  }
  return bytes;
}

void PutKeepingDisk(SpawnTable& table, const std::vector<std::int64_t>& offsets,
                    const std::vector<std::array<std::uint8_t, 4>>& bytes) {
  // No offsets: MapImage and the record stay as they were.
  if (offsets.empty()) return;
  // Relies on ascending offsets for the window's ends, widened to cover any existing difference,
  // so the disk's bytes there are taken before MapImage changes. Example: offsets 40 and 80 and no
  // difference give the window [40, 84).
  std::int64_t first = offsets.front();
  std::int64_t end = offsets.back() + 4;
  if (!table.DiskDifference.empty()) {
    first = std::min(first, table.DiskDifferenceOffset);
    end = std::max(end,
                   table.DiskDifferenceOffset +
                       static_cast<std::int64_t>(table.DiskDifference.size()));
  }
  const std::vector<std::uint8_t> on_disk = KnownBytesOnDisk(table, first, end);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    std::copy(bytes[i].begin(), bytes[i].end(),
              table.MapImage.begin() + static_cast<std::ptrdiff_t>(offsets[i]));
  }
  // Works out one span again from the new image and the saved disk bytes; bytes in between that
  // match stay inside the span.
  SetDifference(table, first, on_disk);
}

bool IsChangedOnDisk(const SpawnTable& table, const std::string& path) {
  // A table that knows no file has nothing to compare.
  if (table.SourcePath.empty()) return false;
  const QString target = QString::fromStdString(path);
  // Nothing there (or no ordinary file, which a save refuses anyway).
  const std::optional<toolkit::FileIdentity> now = toolkit::IdentityOf(target);
  if (!now) return false;
  // The same file under another name is caught through IsSameFile.
  const bool is_the_file = AbsolutePath(path) == table.SourcePath ||
                           (table.Source && table.Source->IsSameFile(*now));
  if (!is_the_file) return false;
  // An equal identity is taken as no change only when it is not recent; otherwise the content is
  // read.
  if (table.Source && *table.Source == *now && !table.Source->IsRecent()) {
    return false;
  }
  // Known content always has MapImage's length, so any other length is a change without reading.
  if (now->size != static_cast<std::int64_t>(table.MapImage.size())) {
    return true;
  }
  return !HoldsWhatIsKnown(table, target);
}

}  // namespace tarnwell
