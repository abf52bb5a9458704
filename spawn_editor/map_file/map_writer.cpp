#include "spawn_editor/map_file/map_writer.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <utility>

#include "spawn_editor/floats/float_to_hex.h"
#include "spawn_editor/map_file/map_bytes.h"
#include "spawn_editor/shared_texts.h"
#include "toolkit/core/save_file.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tarnwell {
namespace {

std::string EightDigits(std::string_view text) {
  std::string padded(text.size() < 8 ? 8 - text.size() : 0, '0');
  padded += text;
  return padded.substr(padded.size() - 8);
}

// New bytes for one coordinate, and the bytes they replace.
struct Change {
  std::int64_t offset = 0;
  std::string file_order_hex;
  std::array<std::uint8_t, 4> old_bytes{};
};

// A coordinate left as it was read keeps its bytes: re-encoding could move
// it by one unit. Bits are compared so that NaN counts as unchanged.
bool IsChanged(double working, double loaded) {
  return std::bit_cast<std::uint64_t>(working) !=
         std::bit_cast<std::uint64_t>(loaded);
}

// Encodes every changed coordinate; nothing when the user abandons.
std::optional<std::vector<Change>> EncodeChanges(const SpawnTable& table,
                                                 toolkit::Dialogs& dialogs) {
  if (table.Spawns.size() != table.SpawnCount) {
    throw MapError("the table holds " + std::to_string(table.Spawns.size()) +
                   " spawn points for a count of " +
                   std::to_string(table.SpawnCount));
  }
  std::vector<Change> changes;
  for (std::size_t k = 0; k < table.Spawns.size(); ++k) {
    const SpawnPoint& now = table.Spawns[k];
    // A point with nothing loaded to compare with counts as changed.
    const bool has_loaded = k < table.LoadedSpawns.size();
    const SpawnPoint loaded = has_loaded ? table.LoadedSpawns[k] : SpawnPoint{};
    const std::int64_t p = table.SpawnTableOffset +
                           kSpawnRecordSize * static_cast<std::int64_t>(k);
    const std::array<std::pair<double, double>, 3> coordinates = {
        {{now.x, loaded.x}, {now.y, loaded.y}, {now.z, loaded.z}}};
    for (std::size_t c = 0; c < coordinates.size(); ++c) {
      const auto [value, was] = coordinates[c];
      if (has_loaded && !IsChanged(value, was)) continue;
      const std::optional<std::string> hex = FloatToHex(value, dialogs);
      if (!hex) return std::nullopt;
      changes.push_back(
          {p + 4 * static_cast<std::int64_t>(c), SwapHexBytes(*hex), {}});
    }
  }
  return changes;
}

// Whether what was written to the file has reached the disk.
bool SyncToDisk(QFile& file) {
#ifdef Q_OS_WIN
  return ::_commit(file.handle()) == 0;
#else
  return ::fsync(file.handle()) == 0;
#endif
}

[[noreturn]] void CannotWrite(const std::string& path, const QString& reason,
                              const std::string& outcome = {}) {
  throw MapError("cannot write \"" + path + "\": " + reason.toStdString() +
                 outcome);
}

// Opens the file at `path` to be written in place, refusing any file but
// the one the table was read from, at the length it had.
void OpenTheMapRead(QFile& file, const SpawnTable& table,
                    const std::string& path, const QString& no_new_file) {
  const QString folder_refuses =
      QStringLiteral(", and its folder refuses a new file (%1)")
          .arg(no_new_file);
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
  const std::optional<FileIdentity> target = IdentityOf(file);
  if (!target || target->device != table.Source->device ||
      target->inode != table.Source->inode) {
    CannotWrite(path, QStringLiteral("it is not the map that was read") +
                          folder_refuses);
  }
  const auto length = static_cast<std::int64_t>(table.MapImage.size());
  if (target->size != length || table.Source->size != length) {
    // Writing the coordinates alone would not make it the map that was read.
    CannotWrite(path, QStringLiteral("it is %1 bytes long, the map read was %2")
                          .arg(target->size)
                          .arg(length));
  }
}

// Writes into the map every coordinate whose bytes in the file differ from
// the image, in runs of adjacent bytes; every other byte of it already equals
// the image. The file is asked rather than the values read, since a save cut
// off part-way leaves coordinates in it that the table no longer holds.
// Nothing is cut off, so a write that fails part-way leaves a whole map
// behind, holding some of the changes.
void WriteInPlace(const SpawnTable& table, const std::string& path,
                  const QString& no_new_file) {
  QFile file(QString::fromStdString(path));
  OpenTheMapRead(file, table, path, no_new_file);
  const std::vector<std::uint8_t>& image = table.MapImage;
  if (table.SpawnCount == 0) return;

  // The spawn block, from spawn 0's x to the last spawn's z, in one read.
  const std::int64_t first = table.SpawnTableOffset;
  const std::int64_t length =
      kSpawnRecordSize * (std::int64_t{table.SpawnCount} - 1) + 12;
  // Checked against the image once, so that no offset below leaves it.
  ImageBytes(image, first, length, "the spawn block");
  QByteArray on_disk(static_cast<qsizetype>(length), Qt::Uninitialized);
  if (!file.seek(first) || file.read(on_disk.data(), length) != length) {
    CannotWrite(path, file.errorString());
  }
  // Runs of adjacent coordinates to write: where each starts and ends.
  std::vector<std::pair<std::int64_t, std::int64_t>> runs;
  for (std::int64_t k = 0; k < table.SpawnCount; ++k) {
    for (std::int64_t c = 0; c < 3; ++c) {
      const std::int64_t at = first + kSpawnRecordSize * k + 4 * c;
      if (std::memcmp(on_disk.constData() + (at - first), image.data() + at,
                      4) == 0) {
        continue;
      }
      if (!runs.empty() && runs.back().second == at) {
        runs.back().second = at + 4;
      } else {
        runs.emplace_back(at, at + 4);
      }
    }
  }

  constexpr char kPartly[] = "; the map may hold some of the changes";
  for (const auto& [start, end] : runs) {
    const qint64 count = end - start;
    if (!file.seek(start) ||
        !toolkit::WriteAll(
            file, reinterpret_cast<const char*>(image.data() + start), count)) {
      CannotWrite(path, file.errorString(), kPartly);
    }
  }
  if (!file.flush()) CannotWrite(path, file.errorString(), kPartly);
  if (!SyncToDisk(file)) {
    CannotWrite(path, QString::fromLocal8Bit(std::strerror(errno)), kPartly);
  }
}

void WriteImage(const SpawnTable& table, const std::string& path) {
  const QString name = QString::fromStdString(path);
  if (toolkit::IsSpecialFile(name)) {
    CannotWrite(path, toolkit::SpecialFileReason());
  }
  const QFileInfo target(name);
  // The temporary copy is named after the file with a few characters more;
  // beside a name near the system's limit it cannot exist.
  constexpr qsizetype kLongestNameWithRoomForCopy = 255 - 7;
  if (QFile::encodeName(target.fileName()).size() >
      kLongestNameWithRoomForCopy) {
    if (target.isFile() && target.isWritable()) {
      WriteInPlace(table, path,
                   QStringLiteral("the name leaves no room for a temporary "
                                  "file's"));
      return;
    }
    CannotWrite(path, QStringLiteral("the name is too long"));
  }
  QSaveFile file(name);
  // The save file's own fallback cuts the map to nothing before writing it
  // whole; a failure part-way would leave it short.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) {
    // An existing, writable file whose folder refuses a temporary file is
    // still written in place, if it is the map that was read.
    if (target.isFile() && target.isWritable()) {
      WriteInPlace(table, path, file.errorString());
      return;
    }
    CannotWrite(path, file.errorString());
  }
  const auto size = static_cast<qint64>(table.MapImage.size());
  if (!toolkit::WriteAll(
          file, reinterpret_cast<const char*>(table.MapImage.data()), size) ||
      !toolkit::FlushAndCommit(file)) {
    // The temporary file goes with `file`; the map was not touched.
    CannotWrite(path, file.errorString());
  }
}

}  // namespace

std::string SwapHexBytes(std::string_view text) {
  const std::string digits = EightDigits(text);
  return digits.substr(6, 2) + digits.substr(4, 2) + digits.substr(2, 2) +
         digits.substr(0, 2);
}

void PutHexBytes(std::vector<std::uint8_t>& image, std::string_view text,
                 std::int64_t offset) {
  ImageBytes(image, offset, 4, "a coordinate");
  const std::string digits = EightDigits(text);
  for (std::size_t j = 0; j < 4; ++j) {
    image[static_cast<std::size_t>(offset) + j] = static_cast<std::uint8_t>(
        HexToNumber(std::string_view(digits).substr(2 * j, 2)));
  }
}

bool WriteSpawnTable(SpawnTable& table, const std::string& path,
                     toolkit::Dialogs& dialogs) {
  std::vector<Change> applied;
  try {
    if (table.empty()) throw MapError("No map is open");
    std::optional<std::vector<Change>> changes = EncodeChanges(table, dialogs);
    if (!changes) return false;
    // Every place is checked and its old bytes kept before any is touched.
    for (Change& change : *changes) {
      const auto old =
          ImageBytes(table.MapImage, change.offset, 4, "a coordinate");
      std::copy(old.begin(), old.end(), change.old_bytes.begin());
    }
    applied = std::move(*changes);
    for (const Change& change : applied) {
      PutHexBytes(table.MapImage, change.file_order_hex, change.offset);
    }
    WriteImage(table, path);
    return true;
  } catch (const std::exception& e) {
    // The image must keep matching the file on disk.
    for (const Change& change : applied) {
      std::copy(
          change.old_bytes.begin(), change.old_bytes.end(),
          table.MapImage.begin() + static_cast<std::ptrdiff_t>(change.offset));
    }
    dialogs.MsgBox(std::string(kUnknownError) + ": " + e.what());
    return false;
  }
}

}  // namespace tarnwell
