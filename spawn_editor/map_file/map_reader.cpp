#include "spawn_editor/map_file/map_reader.h"

#include <QString>
#include <span>
#include <utility>

#include "spawn_editor/floats/hex_to_float.h"
#include "spawn_editor/map_file/map_bytes.h"
#include "spawn_editor/map_file/source_file.h"
#include "spawn_editor/map_file/spawn_bytes.h"
#include "toolkit/core/read_file.h"

namespace tarnwell {
namespace {

constexpr std::int64_t kIndexOffsetField = 16;
constexpr std::int64_t kIndexLengthField = 20;
constexpr std::int64_t kIndexHeaderSize = 32;
constexpr std::int64_t kIndexRecordSize = 12;
constexpr std::int64_t kTagEntrySize = 16;
constexpr std::int64_t kSpawnCountField = 256;
constexpr std::int64_t kSpawnBlockField = 260;

// The data address of the first tag entry stands for the first byte after
// the index area; the index bias finds that entry.
std::int64_t DeriveDataBias(std::span<const std::uint8_t> image) {
  const std::int64_t io =
      ReadDword(image, kIndexOffsetField, "the index offset");
  const std::int64_t index_bias =
      std::int64_t{ReadDword(image, io, "the index address")} -
      (io + kIndexHeaderSize);
  const std::int64_t first_tag =
      std::int64_t{ReadDword(image, io + 8, "the tag list address")} -
      index_bias;
  const std::int64_t il =
      ReadDword(image, kIndexLengthField, "the index length");
  return std::int64_t{ReadDword(image, first_tag + 8,
                                "the first tag entry's data address")} -
         (io + il);
}

bool IsScenarioClass(const std::string& tag_class) {
  std::string lowered = tag_class;
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered == "scnr";
}

// File offset of the data of the first "scnr" tag entry.
std::int64_t FindScenario(std::span<const std::uint8_t> image,
                          std::int64_t data_bias) {
  const std::int64_t io =
      ReadDword(image, kIndexOffsetField, "the index offset");
  const std::int64_t cc = ReadDword(image, io + 4, "the index record count");
  const std::int64_t tc = ReadDword(image, io + 24, "the tag count");
  const std::int64_t first_entry =
      io + kIndexHeaderSize + kIndexRecordSize * cc;
  for (std::int64_t i = 0; i < tc; ++i) {
    const std::int64_t entry = first_entry + kTagEntrySize * i;
    const std::string what = "tag entry " + std::to_string(i);
    const std::string tag_class = ReadTagClass(image, entry, what);
    const std::int64_t data = ReadDword(image, entry + 8, what);
    if (IsScenarioClass(tag_class)) return data - data_bias;
  }
  throw MapError("no tag of class \"scnr\" among the " + std::to_string(tc) +
                 " tag entries");
}

// Where the spawn records lie, for an image whose data bias is known.
SpawnLayout FindSpawnLayout(std::span<const std::uint8_t> image,
                            std::int64_t data_bias) {
  const std::int64_t scenario = FindScenario(image, data_bias);
  // An address that maps outside the file is named as such, not by a field
  // that happens to land somewhere else.
  ImageBytes(image, scenario, kSpawnBlockField + 4, "the scenario data");
  const std::uint32_t count = ReadDword(image, scenario + kSpawnCountField,
                                        "the scenario's spawn count");
  if (count == 0) {
    throw MapError("the scenario at offset " + std::to_string(scenario) +
                   " lists no spawn points");
  }
  const std::int64_t block =
      std::int64_t{ReadDword(image, scenario + kSpawnBlockField,
                             "the scenario's spawn block address")} -
      data_bias;
  // The whole block must lie in the file before anything is sized from the
  // count, so a broken count cannot ask for a huge allocation.
  ImageBytes(image, block, kSpawnRecordSize * count,
             "the spawn block (" + std::to_string(count) + " records)");
  return {count, block};
}

// Fills everything but MapImage and DataBias from the image.
void DecodeSpawns(SpawnTable& table) {
  const std::span<const std::uint8_t> image(table.MapImage);
  const auto [count, block] = FindSpawnLayout(image, table.DataBias);
  std::vector<SpawnPoint> spawns(count);
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::string what = "spawn " + std::to_string(k);
    for (std::size_t c = 0; c < 3; ++c) {
      Coordinate(spawns[k], c) = HexToFloat(
          ReadHexBytes(image, CoordinateOffset(block, k, c), 4, what));
    }
  }
  table.SpawnCount = count;
  table.SpawnTableOffset = block;
  table.LoadedSpawns = spawns;
  table.Spawns = std::move(spawns);
}

}  // namespace

std::int64_t LoadMapImage(const std::string& path, SpawnTable& table) {
  toolkit::FileContents contents =
      toolkit::ReadToEnd(QString::fromStdString(path), kMapReadLimit);
  if (!contents.ok()) {
    throw MapError("\"" + path + "\": " + contents.failure.toStdString());
  }
  table.MapImage = std::move(contents.bytes);
  NoteImageOnDisk(table, path, contents.identity);
  table.DataBias = DeriveDataBias(table.MapImage);
  return table.DataBias;
}

SpawnLayout ReadSpawnLayout(std::span<const std::uint8_t> image) {
  return FindSpawnLayout(image, DeriveDataBias(image));
}

SpawnTable ParseSpawnTable(std::vector<std::uint8_t> image) {
  SpawnTable table;
  table.MapImage = std::move(image);
  table.DataBias = DeriveDataBias(table.MapImage);
  DecodeSpawns(table);
  return table;
}

void ReadSpawnTable(const std::string& path,
                    std::vector<std::string>& spawnList, SpawnTable& table) {
  // Everything is read into a table of its own; the caller's table and list
  // change only once the whole read has succeeded.
  SpawnTable fresh;
  LoadMapImage(path, fresh);
  DecodeSpawns(fresh);
  spawnList.reserve(spawnList.size() + fresh.SpawnCount);
  for (std::uint32_t k = 0; k < fresh.SpawnCount; ++k) {
    spawnList.push_back(std::to_string(k));
  }
  table = std::move(fresh);
}

}  // namespace tarnwell
