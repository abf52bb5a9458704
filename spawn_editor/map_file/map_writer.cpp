#include "spawn_editor/map_file/map_writer.h"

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

// Only the changed coordinates go into the file, in runs of adjacent bytes;
// every other byte of it already equals the image. Nothing is cut off, so a
// write that fails part-way leaves a whole map behind, holding some of the
// changes.
void WriteChangesInPlace(const std::vector<std::uint8_t>& image,
                         const std::vector<Change>& changes,
                         const std::string& path) {
  QFile file(QString::fromStdString(path));
  // Read and write, never write only: that would cut the file to nothing.
  if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly |
                 QIODevice::Unbuffered)) {
    CannotWrite(path, file.errorString());
  }
  if (file.size() != static_cast<qint64>(image.size())) {
    // Writing the changes alone would not make it the map that was read.
    CannotWrite(path, QStringLiteral("it is %1 bytes long, the map read was %2")
                          .arg(file.size())
                          .arg(image.size()));
  }
  constexpr char kPartly[] = "; the map may hold some of the changes";
  std::size_t i = 0;
  while (i < changes.size()) {
    const std::int64_t start = changes[i].offset;
    std::int64_t end = start + 4;
    for (++i; i < changes.size() && changes[i].offset == end; ++i) end += 4;
    const qint64 length = end - start;
    if (!file.seek(start) ||
        file.write(reinterpret_cast<const char*>(image.data() + start),
                   length) != length) {
      CannotWrite(path, file.errorString(), kPartly);
    }
  }
  if (!file.flush()) CannotWrite(path, file.errorString(), kPartly);
  if (!SyncToDisk(file)) {
    CannotWrite(path, QString::fromLocal8Bit(std::strerror(errno)), kPartly);
  }
}

void WriteImage(const std::vector<std::uint8_t>& image,
                const std::vector<Change>& changes, const std::string& path) {
  const QString name = QString::fromStdString(path);
  QSaveFile file(name);
  // The save file's own fallback cuts the map to nothing before writing it
  // whole; a failure part-way would leave it short.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) {
    // An existing, writable map whose folder refuses a temporary file is
    // still written, in place.
    const QFileInfo target(name);
    if (target.isFile() && target.isWritable()) {
      WriteChangesInPlace(image, changes, path);
      return;
    }
    CannotWrite(path, file.errorString());
  }
  const auto size = static_cast<qint64>(image.size());
  if (file.write(reinterpret_cast<const char*>(image.data()), size) != size ||
      !file.commit()) {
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
    WriteImage(table.MapImage, applied, path);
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
