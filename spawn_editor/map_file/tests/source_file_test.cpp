#include "spawn_editor/map_file/source_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tarnwell {
namespace {

// Bytes put into the image while the file on disk holds other bytes in
// places (a write that stopped part-way): what the table knows of the disk
// stays the same, read whole or in part, and the image takes the bytes.
TEST(SourceFileTest, PuttingBytesInTheImageKeepsWhatTheDiskHolds) {
  using Bytes = std::vector<std::uint8_t>;
  Bytes image(16);
  for (std::size_t i = 0; i < image.size(); ++i) {
    image[i] = static_cast<std::uint8_t>(i);
  }
  // The disk as the image, but `at` set to `value`.
  const auto disk_with = [&](std::vector<std::size_t> at, std::uint8_t value) {
    Bytes disk = image;
    for (std::size_t i : at) disk[i] = value;
    return disk;
  };
  struct Case {
    const char* name;
    Bytes disk;
    std::vector<std::int64_t> offsets;
    std::vector<std::array<std::uint8_t, 4>> bytes;
  };
  const Case cases[] = {
      {"the disk holds the image", image, {4}, {{{0xa0, 0xa1, 0xa2, 0xa3}}}},
      {"apart from the difference",
       disk_with({2, 3}, 0xee),
       {8},
       {{{0xa0, 0xa1, 0xa2, 0xa3}}}},
      {"around the difference",
       disk_with({6}, 0xee),
       {0, 12},
       {{{0xa0, 0xa1, 0xa2, 0xa3}}, {{0xb0, 0xb1, 0xb2, 0xb3}}}},
      {"over the difference",
       disk_with({5, 9}, 0xee),
       {4, 8},
       {{{0xa0, 0xa1, 0xa2, 0xa3}}, {{0xb0, 0xb1, 0xb2, 0xb3}}}},
      {"the disk's own bytes put back",
       disk_with({4, 5, 6, 7}, 0xee),
       {4},
       {{{0xee, 0xee, 0xee, 0xee}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpawnTable table;
    table.MapImage = image;
    NoteBytesOnDisk(table, "/maps/a.map", std::nullopt, c.disk);
    EXPECT_EQ(KnownBytesOnDisk(table, 0, 16), c.disk);

    PutKeepingDisk(table, c.offsets, c.bytes);
    EXPECT_EQ(KnownBytesOnDisk(table, 0, 16), c.disk);
    EXPECT_EQ(KnownBytesOnDisk(table, 3, 10),
              Bytes(c.disk.begin() + 3, c.disk.begin() + 10));
    Bytes put = image;
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
      for (std::size_t j = 0; j < 4; ++j) {
        put[static_cast<std::size_t>(c.offsets[i]) + j] = c.bytes[i][j];
      }
    }
    EXPECT_EQ(table.MapImage, put);
  }
}

}  // namespace
}  // namespace tarnwell
