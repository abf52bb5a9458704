#include "spawn_editor/map_file/map_writer.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <utility>

#include "spawn_editor/floats/float_to_hex.h"
#include "spawn_editor/map_file/in_place_write.h"
#include "spawn_editor/map_file/map_bytes.h"
#include "spawn_editor/map_file/source_file.h"
#include "spawn_editor/map_file/spawn_bytes.h"
#include "toolkit/core/save_file.h"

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
    for (std::size_t c = 0; c < 3; ++c) {
      const double value = Coordinate(now, c);
      // A coordinate left as it was read keeps its bytes: re-encoding could
      // move it by one unit.
      if (has_loaded && !IsChanged(value, Coordinate(loaded, c))) continue;
      const std::optional<std::string> hex = FloatToHex(value, dialogs);
      if (!hex) return std::nullopt;
      changes.push_back(
          {CoordinateOffset(table, k, c), SwapHexBytes(*hex), {}});
    }
  }
  return changes;
}

// Writes the image to `path`: atomically where a temporary copy can be
// made, in place into the very map known otherwise. Returns the identity
// of the file written; `not_durable` receives why the disk did not confirm
// a replaced file's new name.
std::optional<toolkit::FileIdentity> WriteImage(const SpawnTable& table,
                                                const std::string& path,
                                                std::optional<LeftOnDisk>& left,
                                                QString& not_durable) {
  const QString name = QString::fromStdString(path);
  const std::vector<std::uint8_t>& image = table.MapImage;
  const toolkit::SaveResult saved = toolkit::SaveAtomically(
      name, QByteArrayView(reinterpret_cast<const char*>(image.data()),
                           static_cast<qsizetype>(image.size())));
  if (saved.saved()) {
    not_durable = saved.not_durable;
    return saved.identity;
  }
  // An existing, writable file that can have no temporary copy beside it
  // is still written in place, if it is the map known.
  const QFileInfo target(name);
  if (saved.failure == toolkit::SaveResult::Failure::kNoCopy &&
      target.isFile() && target.isWritable()) {
    return WriteInPlace(table, path, saved.reason, left);
  }
  CannotWrite(path, saved.reason);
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

std::optional<std::vector<std::uint8_t>> EncodedImage(
    const SpawnTable& table, toolkit::Dialogs& dialogs) {
  const std::optional<std::vector<Change>> changes =
      EncodeChanges(table, dialogs);
  if (!changes) return std::nullopt;
  std::vector<std::uint8_t> image = table.MapImage;
  for (const Change& change : *changes) {
    PutHexBytes(image, change.file_order_hex, change.offset);
  }
  return image;
}

MapSaveResult SaveSpawnTable(SpawnTable& table, const std::string& path,
                             toolkit::Dialogs& dialogs,
                             const MapSaveOptions& options) {
  using Outcome = MapSaveResult::Outcome;
  std::vector<Change> applied;
  std::optional<LeftOnDisk> left;
  try {
    if (table.empty()) throw MapError("No map is open");
    // Asked about before the encoder's question, so that a save the caller
    // repeats once the user has said Yes asks that question only once.
    if (!options.write_over_changes && IsChangedOnDisk(table, path)) {
      return {Outcome::kChangedOnDisk, {}};
    }
    std::optional<std::vector<Change>> changes = EncodeChanges(table, dialogs);
    if (!changes) return {Outcome::kAbandoned, {}};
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
    QString not_durable;
    NoteImageOnDisk(table, path, WriteImage(table, path, left, not_durable));
    if (!not_durable.isEmpty()) {
      return {Outcome::kSavedNotDurable, not_durable.toStdString()};
    }
    return {Outcome::kSaved, {}};
  } catch (const std::exception& e) {
    // The image keeps the bytes as read wherever the working values are
    // those read.
    for (const Change& change : applied) {
      std::copy(
          change.old_bytes.begin(), change.old_bytes.end(),
          table.MapImage.begin() + static_cast<std::ptrdiff_t>(change.offset));
    }
    // A write cut off part-way is this program's own: the next save must
    // not take it for another program's.
    if (left) NoteBytesOnDisk(table, path, left->identity, left->bytes);
    return {left ? Outcome::kFailedPartWritten : Outcome::kFailed, e.what()};
  }
}

}  // namespace tarnwell
