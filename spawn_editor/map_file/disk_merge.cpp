#include "spawn_editor/map_file/disk_merge.h"

#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/map_writer.h"
#include "spawn_editor/map_file/source_file.h"
#include "spawn_editor/map_file/spawn_bytes.h"
#include "toolkit/answering_dialogs.h"

namespace tarnwell {
namespace {

DiskMerge Refused(std::string why) {
  DiskMerge refused;
  refused.merge.refusal = std::move(why);
  return refused;
}

}  // namespace

DiskMerge MergeFromDisk(const SpawnTable& table, const std::string& path) {
  if (!QFileInfo::exists(QString::fromStdString(path))) {
    return Refused("the file is no longer there");
  }
  DiskMerge result;
  try {
    std::vector<std::string> names;
    ReadSpawnTable(path, names, result.theirs);
  } catch (const MapError& e) {
    return Refused(std::string("the file is no map any more: ") + e.what());
  }
  const std::vector<std::uint8_t> base = KnownBytesOnDisk(
      table, 0, static_cast<std::int64_t>(table.MapImage.size()));
  std::optional<std::vector<std::uint8_t>> mine;
  try {
    // Goes on past every step the codec cannot take, as the save does when
    // the user says so: whether to go on is asked once, by the save that
    // follows; here it only tells which coordinates the user changed.
    toolkit::AnsweringDialogs going_on(toolkit::kYes);
    mine = EncodedImage(table, going_on);
  } catch (const MapError& e) {
    return Refused(e.what());
  }
  result.merge = MergeMaps(base, *mine, result.theirs.MapImage);
  if (!result.merge.merged()) return result;
  result.mine_changed.resize(3 * std::size_t{table.SpawnCount});
  for (std::size_t k = 0; k < table.SpawnCount; ++k) {
    for (std::size_t c = 0; c < 3; ++c) {
      const auto at =
          static_cast<std::ptrdiff_t>(CoordinateOffset(table, k, c));
      result.mine_changed[3 * k + c] = !std::equal(
          base.begin() + at, base.begin() + at + 4, mine->begin() + at);
    }
  }
  return result;
}

void TakeMerge(SpawnTable& table, DiskMerge&& merge) {
  Settle(merge.merge);
  SpawnTable& theirs = merge.theirs;
  // The merge as settled, but every coordinate as theirs holds it: the
  // working values carry mine's, and the save encodes them as always.
  std::vector<std::uint8_t> image = std::move(merge.merge.image);
  std::vector<SpawnPoint> spawns = theirs.LoadedSpawns;
  for (std::size_t k = 0; k < theirs.SpawnCount; ++k) {
    const auto at = static_cast<std::ptrdiff_t>(CoordinateOffset(theirs, k, 0));
    std::copy(theirs.MapImage.begin() + at, theirs.MapImage.begin() + at + 12,
              image.begin() + at);
    for (std::size_t c = 0; c < 3; ++c) {
      if (merge.mine_changed[3 * k + c]) {
        Coordinate(spawns[k], c) = Coordinate(table.Spawns[k], c);
      }
    }
  }
  for (const CoordinateConflict& conflict : merge.merge.coordinate_conflicts) {
    if (conflict.take == MergeSide::kTheirs) {
      Coordinate(spawns[conflict.spawn], conflict.axis) =
          Coordinate(theirs.LoadedSpawns[conflict.spawn], conflict.axis);
    }
  }
  table.MapImage = std::move(image);
  table.DataBias = theirs.DataBias;
  table.LoadedSpawns = std::move(theirs.LoadedSpawns);
  table.Spawns = std::move(spawns);
  NoteBytesOnDisk(table, theirs.SourcePath, theirs.Source, theirs.MapImage);
}

}  // namespace tarnwell
