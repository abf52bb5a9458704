// Where a spawn's coordinate lies is one rule of the map core; every reader
// and writer of those bytes is checked here against where the map builder
// put them, on a map whose spawn block is not where the worked layout has
// it and whose unused bytes follow their offset, so that a stray write
// shows.
#include "spawn_editor/map_file/spawn_bytes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "maptool/tests/run_here.h"
#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/map_file/map_writer.h"
#include "spawn_editor/map_file/testing/map_builder.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace maptool {
namespace {

namespace maps = tarnwell::testing;

// The index c picks the axis name, used as the `--x`-style option, as the sheet's header cell and
// in trace and diff text, so the order x, y, z must match the coordinate index that Coordinate and
// SpawnOffset take.
constexpr const char* kAxisNames[] = {"x", "y", "z"};

// Each call builds the layout afresh. The tests rely on BuildMap giving the same bytes for the
// same layout, so a map written from it and the one Expected builds differ only where a writer
// stored the value.
maps::MapLayout Layout() {
  maps::MapLayout layout;
  layout.spawn_block_offset = 1000;
  layout.fill = maps::Fill::kPattern;
  layout.spawns = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  layout.file_size = 1300;  // something after the last record
  return layout;
}

// A value every writer stores exactly.
float ValueFor(std::size_t k, std::size_t c) {
  // For k = 2, c = 1 this gives 100.5 + 20 + 1 = 121.5. For the spawns 0 and 2 and the three axes,
  // the values run from 100.5 to 102.5 and 120.5 to 122.5. None equals a layout value from 1 to 9,
  // so every write changes the stored bits.
  return 100.5f + 10.0f * static_cast<float>(k) + static_cast<float>(c);
}

// The map with spawn k's coordinate c at `value`, where the builder's plan
// says it lies.
std::vector<std::uint8_t> Expected(std::size_t k, std::size_t c) {
  // A spawn's three coordinates are consecutive 4-byte floats from its offset in the plan. For
  // spawn 2's y, the value 121.5 goes at SpawnOffset(plan, 2) + 4.
  std::vector<std::uint8_t> bytes = maps::BuildMap(Layout());
  maps::PutFloat(
      bytes,
      maps::SpawnOffset(maps::PlanMap(Layout()), static_cast<std::int64_t>(k)) +
          4 * static_cast<std::int64_t>(c),
      ValueFor(k, c));
  return bytes;
}

// The four bytes from `at` are written as upper-case hex, two digits per byte, in file order
// rather than as a number, which is the form the `--raw` column is compared against. `at + 4` must
// not pass the end of `bytes`; nothing checks it.
std::string Hex(const std::vector<std::uint8_t>& bytes, std::int64_t at) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (std::int64_t i = at; i < at + 4; ++i) {
    hex += kDigits[bytes[static_cast<std::size_t>(i)] >> 4];
    hex += kDigits[bytes[static_cast<std::size_t>(i)] & 0xF];
  }
  return hex;
}

using Writer = std::function<void(const QTemporaryDir& dir, const QString& map,
                                  std::size_t k, std::size_t c)>;

void WithMapWriter(const QTemporaryDir&, const QString& map, std::size_t k,
                   std::size_t c) {
  tarnwell::SpawnTable table;
  std::vector<std::string> list;
  // The whole table is read, one coordinate is changed through the reference Coordinate returns,
  // and the table is saved. Only that float may differ afterwards.
  tarnwell::ReadSpawnTable(map.toStdString(), list, table);
  tarnwell::Coordinate(table.Spawns[k], c) = ValueFor(k, c);
  toolkit::ScriptedDialogs dialogs("Tarnwick");
  ASSERT_TRUE(
      tarnwell::SaveSpawnTable(table, map.toStdString(), dialogs).saved());
}

void WithSpawnLayer(const QTemporaryDir&, const QString& map, std::size_t k,
                    std::size_t c) {
  coord_finder::SpawnLayer layer;
  ASSERT_EQ(layer.Open(map.toStdString()), std::nullopt);
  // `point` is a copy, so the change reaches the layer only through SetCoordinates. Open returning
  // no value is what the assert takes as success.
  tarnwell::SpawnPoint point = layer.Spawn(static_cast<int>(k));
  tarnwell::Coordinate(point, c) = ValueFor(k, c);
  layer.SetCoordinates(static_cast<int>(k), point);
  toolkit::ScriptedDialogs dialogs("Ostravel");
  ASSERT_TRUE(layer.Save(dialogs));
}

void WithSet(const QTemporaryDir& dir, const QString& map, std::size_t k,
             std::size_t c) {
  const QString spawn = QString::number(k);
  // `--from` and `--to` are both k, so the range is one spawn. Printed to six significant digits,
  // every value ValueFor gives, such as 122.5, reads back exactly.
  const Ran ran = RunHere(dir, {"set", map, "--from", spawn, "--to", spawn,
                                QStringLiteral("--") + kAxisNames[c],
                                QString::number(ValueFor(k, c))});
  EXPECT_EQ(ran.exit_code, 0) << ran.err;
}

void WithApply(const QTemporaryDir& dir, const QString& map, std::size_t k,
               std::size_t c) {
  QFile sheet(dir.filePath("edits.csv"));
  ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
  // For k = 2 and c = 0, the sheet is "index,x\n2,120.5\n": one row changing one coordinate.
  sheet.write(QStringLiteral("index,%1\n%2,%3\n")
                  .arg(kAxisNames[c])
                  .arg(k)
                  .arg(ValueFor(k, c))
                  .toUtf8());
  sheet.close();
  const Ran ran = RunHere(dir, {"apply", map, sheet.fileName()});
  EXPECT_EQ(ran.exit_code, 0) << ran.err;
}

TEST(SpawnBytesTest, EveryWriterChangesTheCoordinatesBytesWhereThePlanSays) {
  const struct {
    const char* who;
    Writer write;
  } writers[] = {
      {"the map writer (Save Map)", WithMapWriter},
      {"the spawn layer's save", WithSpawnLayer},
      {"maptool set", WithSet},
      {"maptool apply", WithApply},
  };
  // The loop covers 4 writers, the first and last of the three spawns, and 3 axes, each in a fresh
  // folder with a fresh map. The whole file is compared, so a write into the pattern fill or into
  // the bytes after the last record fails the case.
  for (const auto& writer : writers) {
    for (const std::size_t k : {0u, 2u}) {
      for (std::size_t c = 0; c < 3; ++c) {
        SCOPED_TRACE(std::string(writer.who) + ", spawn " + std::to_string(k) +
                     " " + kAxisNames[c]);
        QTemporaryDir dir;
        const QString map = dir.filePath("a.map");
        maps::WriteBytes(map.toStdString(), maps::BuildMap(Layout()));
        writer.write(dir, map, k, c);
        EXPECT_EQ(maps::ReadBytes(map.toStdString()), Expected(k, c));
      }
    }
  }
}

TEST(SpawnBytesTest, EveryReaderFindsTheCoordinateWhereThePlanSays) {
  const maps::MapPlan plan = maps::PlanMap(Layout());
  for (const std::size_t k : {0u, 2u}) {
    for (std::size_t c = 0; c < 3; ++c) {
      SCOPED_TRACE("spawn " + std::to_string(k) + " " + kAxisNames[c]);
      QTemporaryDir dir;
      const QString original = dir.filePath("a.map");
      const QString changed = dir.filePath("b.map");
      // b.map differs from a.map only in the four bytes at `at`, so a correct diff reports exactly
      // one coordinate.
      maps::WriteBytes(original.toStdString(), maps::BuildMap(Layout()));
      const std::vector<std::uint8_t> bytes = Expected(k, c);
      maps::WriteBytes(changed.toStdString(), bytes);
      const std::int64_t at =
          maps::SpawnOffset(plan, static_cast<std::int64_t>(k)) +
          4 * static_cast<std::int64_t>(c);

      // The core: the offset itself, the reader and the stored bits.
      const tarnwell::SpawnTable table = tarnwell::ParseSpawnTable(bytes);
      EXPECT_EQ(tarnwell::CoordinateOffset(table, k, c), at);
      EXPECT_EQ(tarnwell::Coordinate(table.Spawns[k], c), ValueFor(k, c));
      EXPECT_EQ(tarnwell::StoredBits(table, k, c), maps::GetDword(bytes, at));

      // maptool list --raw shows the bytes there, in file order.
      const Ran list =
          RunHere(dir, {"list", changed, "--format", "csv", "--raw"});
      ASSERT_EQ(list.exit_code, 0) << list.err;
      const QStringList rows = QString::fromStdString(list.out).split('\n');
      // Row 0 is the header, so spawn k is row k + 1. The raw hex for axis c sits at column 4 + c,
      // after four earlier columns.
      ASSERT_GT(rows.size(), static_cast<qsizetype>(k + 1));
      EXPECT_EQ(rows[static_cast<qsizetype>(k + 1)].split(',').value(
                    static_cast<qsizetype>(4 + c)),
                QString::fromStdString(Hex(bytes, at)));

      // maptool diff finds that coordinate, and no other, changed.
      const Ran diff = RunHere(dir, {"diff", original, changed});
      // Exit code 1 means the maps differ. The `rfind` at position 0 is a prefix test.
      EXPECT_EQ(diff.exit_code, 1) << diff.err;
      EXPECT_EQ(
          diff.out.rfind(
              "spawn " + std::to_string(k) + ": " + kAxisNames[c] + " ", 0),
          0u)
          << diff.out;
      // Several changed coordinates of one spawn would be joined by ", ", so its absence shows
      // that only one changed.
      EXPECT_EQ(diff.out.find(", "), std::string::npos) << diff.out;
    }
  }
}

}  // namespace
}  // namespace maptool
