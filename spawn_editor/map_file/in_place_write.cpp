#include "spawn_editor/map_file/in_place_write.h"

#include <QFile>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "spawn_editor/map_file/map_reader.h"
#include "toolkit/core/disk_sync.h"
#include "toolkit/core/read_file.h"
#include "toolkit/core/save_file.h"

namespace tarnwell {
namespace {

// Equal bytes closer than this between two that differ are written over
// too, so that the changes of a spawn block go out in few writes.
constexpr std::int64_t kLargestGap = 4096;

constexpr char kPartly[] = "; the map may hold some of the changes";

// Opens the file at `path` to be written in place, refusing any file but
// the one the table knows, at the image's length.
void OpenTheMapKnown(QFile& file, const SpawnTable& table,
                     const std::string& path, const QString& no_copy) {
  const QString folder_refuses =
      QStringLiteral(", and its folder refuses a new file (%1)").arg(no_copy);
  if (!table.Source) {
    // Nothing to know that file by: it may be any file at all.
    CannotWrite(path, QStringLiteral("the map was not read from a file") +
                          folder_refuses);
  }
  // Read and write, never write only: that would cut the file to nothing.
  if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly |
                 QIODevice::Unbuffered)) {
    CannotWrite(path, file.errorString());
  }
  const std::optional<toolkit::FileIdentity> target = toolkit::IdentityOf(file);
  if (!target || !target->IsSameFile(*table.Source)) {
    CannotWrite(path, QStringLiteral("it is not the map that was read") +
                          folder_refuses);
  }
  const auto length = static_cast<std::int64_t>(table.MapImage.size());
  if (target->size != length) {
    // Writing the image's bytes alone would not make it the map read.
    CannotWrite(path, QStringLiteral("it is %1 bytes long, the map read was %2")
                          .arg(target->size)
                          .arg(length));
  }
}

// Where the file's bytes differ from the image, as runs of [start, end).
std::vector<std::pair<std::int64_t, std::int64_t>> DifferingRuns(
    const std::vector<std::uint8_t>& on_disk,
    const std::vector<std::uint8_t>& image) {
  std::vector<std::pair<std::int64_t, std::int64_t>> runs;
  const auto size = static_cast<std::int64_t>(image.size());
  std::int64_t i = 0;
  while (i < size) {
    // Compared a word at a time where they agree, which is nearly all.
    const auto at = static_cast<std::size_t>(i);
    const auto span =
        static_cast<std::size_t>(std::min<std::int64_t>(kLargestGap, size - i));
    if (std::memcmp(on_disk.data() + at, image.data() + at, span) == 0) {
      i += static_cast<std::int64_t>(span);
      continue;
    }
    for (std::size_t j = at; j < at + span; ++j) {
      if (on_disk[j] == image[j]) continue;
      const auto k = static_cast<std::int64_t>(j);
      if (!runs.empty() && k - runs.back().second < kLargestGap) {
        runs.back().second = k + 1;
      } else {
        runs.emplace_back(k, k + 1);
      }
    }
    i += static_cast<std::int64_t>(span);
  }
  return runs;
}

}  // namespace

void CannotWrite(const std::string& path, const QString& reason,
                 const std::string& outcome) {
  throw MapError("cannot write \"" + path + "\": " + reason.toStdString() +
                 outcome);
}

std::optional<toolkit::FileIdentity> WriteInPlace(
    const SpawnTable& table, const std::string& path, const QString& no_copy,
    std::optional<LeftOnDisk>& left) {
  QFile file(QString::fromStdString(path));
  OpenTheMapKnown(file, table, path, no_copy);
  const std::vector<std::uint8_t>& image = table.MapImage;
  // The file is asked rather than what the table knows of it: every byte
  // that already equals the image stays as it is.
  toolkit::FileContents on_disk =
      toolkit::ReadToEnd(file.handle(), kMapReadLimit);
  if (!on_disk.ok()) CannotWrite(path, on_disk.failure);
  if (on_disk.bytes.size() != image.size()) {
    CannotWrite(path, QStringLiteral("it changed length while it was read"));
  }
  const auto runs = DifferingRuns(on_disk.bytes, image);

  // On a failure the file holds the image up to where the writing stopped
  // (every byte before it either was written or already equal) and what it
  // held from there on.
  const auto Failed = [&](std::int64_t stopped, const QString& reason) {
    const auto end = static_cast<std::ptrdiff_t>(stopped);
    std::copy(image.begin(), image.begin() + end, on_disk.bytes.begin());
    left = LeftOnDisk{std::move(on_disk.bytes), toolkit::IdentityOf(file)};
    CannotWrite(path, reason, kPartly);
  };
  for (const auto& [start, end] : runs) {
    qint64 done = 0;
    if (!file.seek(start) ||
        !toolkit::WriteAll(file,
                           reinterpret_cast<const char*>(image.data() + start),
                           end - start, &done)) {
      Failed(start + done, file.errorString());
    }
  }
  QString reason;
  if (!toolkit::SyncToDisk(file, reason)) {
    // What reading the file now shows.
    Failed(static_cast<std::int64_t>(image.size()), reason);
  }
  return toolkit::IdentityOf(file);
}

}  // namespace tarnwell
