/*
 * Builds map files for tests and reads and writes them on disk. PlanMap places the index header,
 * tag entries, tag data, the scenario block and the spawn block from a MapLayout. BuildMap writes
 * the header dwords, the entries, the spawn count and the block address into a buffer sized by
 * that plan, then cuts or grows it to file_size and applies patches last, so a patch can overwrite
 * anything written before. WorkedLayout writes a small map by hand. The file helpers change a
 * file's content or times in set ways: whole, in place, with its times kept, or with its times
 * aged.
 */
#include "spawn_editor/map_file/testing/map_builder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tarnwell::testing {
namespace {

constexpr std::int64_t kIndexHeaderSize = 32;
constexpr std::int64_t kIndexRecordSize = 12;
constexpr std::int64_t kTagEntrySize = 16;
constexpr std::int64_t kScenarioDataSize = 264;  // up to the block address
// Equals kSpawnRecordSize in spawn_table.h.
constexpr std::int64_t kRecordSize = 52;

// Addresses are 32-bit in the file; a bias that pushes one out of range
// wraps, which is what a broken file would hold.
std::uint32_t Address(std::int64_t offset, std::int64_t bias) {
  // Example: offset 600 with bias 100 gives 700; a bias of -700 gives 2^32 - 100.
  return static_cast<std::uint32_t>(offset + bias);
}

// Writes only bytes 0 to 3 (the class) and 8 to 11 (the data address) of the 16-byte entry. A
// longer name is cut to four characters and a shorter one padded with spaces.
void PutTagEntry(std::vector<std::uint8_t>& bytes, std::int64_t offset,
                 const std::string& name, std::uint32_t data_address) {
  // The class is stored last character first.
  std::string padded = name;
  padded.resize(4, ' ');
  for (std::int64_t j = 0; j < 4; ++j) {
    bytes[static_cast<std::size_t>(offset + j)] =
        static_cast<std::uint8_t>(padded[static_cast<std::size_t>(3 - j)]);
  }
  PutDword(bytes, offset + 8, data_address);
}

void Grow(std::vector<std::uint8_t>& bytes, std::int64_t end) {
  // Only lengthens, with zeros, and never shortens; PutDword relies on it to write past the end.
  if (end > static_cast<std::int64_t>(bytes.size())) {
    bytes.resize(static_cast<std::size_t>(end), 0);
  }
}

}  // namespace

MapPlan PlanMap(const MapLayout& layout) {
  MapPlan plan;
  const std::int64_t io = layout.index_offset;
  // Entries follow the 32-byte index header and index_records records of 12 bytes. Example:
  // index_offset 100 and one record put them at 144; with two tags the index ends at 176.
  plan.tag_entries_offset =
      io + kIndexHeaderSize + kIndexRecordSize * layout.index_records;
  const std::int64_t tag_count = static_cast<std::int64_t>(
      layout.tags_before.size() + 1 + layout.tags_after.size());
  const std::int64_t index_end =
      plan.tag_entries_offset + kTagEntrySize * tag_count;
  // A zero data_offset puts tag data right after the entries. The sizes in tags_before move the
  // scenario along; those in tags_after only lengthen the data.
  std::int64_t data = layout.data_offset != 0 ? layout.data_offset : index_end;
  for (const Tag& tag : layout.tags_before) data += tag.data_size;
  plan.scenario_offset = data;
  data += kScenarioDataSize;
  for (const Tag& tag : layout.tags_after) data += tag.data_size;
  // Example: a scenario at 320 puts the default block at 320 + 264 = 584.
  plan.spawn_block_offset = layout.spawn_block_offset != 0
                                ? layout.spawn_block_offset
                                : plan.scenario_offset + kScenarioDataSize;
  const std::int64_t block_end =
      plan.spawn_block_offset +
      kRecordSize * static_cast<std::int64_t>(layout.spawns.size());
  // A nonzero file_size overrides this furthest end, and can cut the file short of it.
  plan.natural_size = std::max({index_end, data, block_end});
  plan.file_size = layout.file_size != 0 ? layout.file_size : plan.natural_size;
  return plan;
}

std::vector<std::uint8_t> BuildMap(const MapLayout& layout) {
  const MapPlan plan = PlanMap(layout);
  // The larger of the two, so every write fits before the final resize.
  std::vector<std::uint8_t> bytes(
      static_cast<std::size_t>(std::max(plan.natural_size, plan.file_size)), 0);
  // With kPattern every byte starts from a value that depends on its index instead of zero.
  if (layout.fill == Fill::kPattern) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      bytes[i] = static_cast<std::uint8_t>((i * 131 + (i >> 8) + 7) & 0xFF);
    }
  }

  const std::int64_t io = layout.index_offset;
  // Matches PlanMap's data start: data_offset, or the end of the tag entries.
  const std::int64_t first_data =
      layout.data_offset != 0
          ? layout.data_offset
          : plan.tag_entries_offset +
                kTagEntrySize *
                    static_cast<std::int64_t>(layout.tags_before.size() + 1 +
                                              layout.tags_after.size());
  // The index offset and the distance from it to the first data; WorkedLayout has 100 and 200 for
  // data at 300.
  PutDword(bytes, 16, static_cast<std::uint32_t>(io));
  PutDword(bytes, 20, static_cast<std::uint32_t>(first_data - io));

  // Index header: the address of its records at +0, their count at +4, the tag list address at +8,
  // the tag count at +24, addresses shifted by index_bias.
  PutDword(bytes, io, Address(io + kIndexHeaderSize, layout.index_bias));
  PutDword(bytes, io + 4, layout.index_records);
  PutDword(bytes, io + 8, Address(plan.tag_entries_offset, layout.index_bias));
  PutDword(bytes, io + 24,
           static_cast<std::uint32_t>(layout.tags_before.size() + 1 +
                                      layout.tags_after.size()));

  std::int64_t entry = plan.tag_entries_offset;
  std::int64_t data = first_data;
  // Each call writes one entry and moves the data past that tag's size, so the scenario's address
  // follows the data of tags_before.
  auto put_tag = [&](const std::string& name, std::int64_t size) {
    Grow(bytes, entry + kTagEntrySize);
    PutTagEntry(bytes, entry, name, Address(data, layout.data_bias));
    entry += kTagEntrySize;
    data += size;
  };
  for (const Tag& tag : layout.tags_before) put_tag(tag.name, tag.data_size);
  put_tag(layout.scenario_name, kScenarioDataSize);
  for (const Tag& tag : layout.tags_after) put_tag(tag.name, tag.data_size);

  // has_spawn_count stores a count that may disagree with the spawns written.
  const std::uint32_t count =
      layout.has_spawn_count ? layout.spawn_count
                             : static_cast<std::uint32_t>(layout.spawns.size());
  // The count at scenario + 256 and the block address at + 260, shifted by data_bias like the tag
  // addresses.
  PutDword(bytes, plan.scenario_offset + 256, count);
  PutDword(bytes, plan.scenario_offset + 260,
           Address(plan.spawn_block_offset, layout.data_bias));

  for (std::size_t k = 0; k < layout.spawns.size(); ++k) {
    const std::int64_t p = SpawnOffset(plan, static_cast<std::int64_t>(k));
    PutFloat(bytes, p, layout.spawns[k].x);
    PutFloat(bytes, p + 4, layout.spawns[k].y);
    PutFloat(bytes, p + 8, layout.spawns[k].z);
  }

  // Cut or grown to file_size after the spawns are written, so a small file_size drops spawn bytes
  // past it; patches grow the buffer again when they reach further.
  bytes.resize(static_cast<std::size_t>(plan.file_size));
  for (const Patch& patch : layout.patches) {
    Grow(bytes, patch.offset + static_cast<std::int64_t>(patch.bytes.size()));
    std::copy(patch.bytes.begin(), patch.bytes.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(patch.offset));
  }
  return bytes;
}

std::array<Spawn, 2> WorkedSpawns() {
  // 1.1f and 12.3456f have no exact binary form, so their double values differ from the decimal
  // text.
  return {Spawn{1.0f, -2.5f, 100.0f}, Spawn{1.1f, 12.3456f, -0.75f}};
}

std::vector<std::uint8_t> WorkedLayout() {
  // The block at 600 plus two 52-byte records ends at 704.
  std::vector<std::uint8_t> bytes(704, 0);
  PutDword(bytes, 16, 100);   // IO
  PutDword(bytes, 20, 200);   // IL
  // 532 less the bias 400 is 132 = IO + 32, the end of the index header.
  PutDword(bytes, 100, 532);  // index address: index bias 400
  PutDword(bytes, 104, 1);    // CC, so the entries start at 144
  PutDword(bytes, 108, 544);  // tag list address: 144
  PutDword(bytes, 124, 2);    // TC
  // Class bytes of the first entry at 144; the second entry lies 16 bytes on, at 160.
  const std::uint8_t abcd[] = {0x64, 0x63, 0x62, 0x61};
  std::copy(std::begin(abcd), std::end(abcd), bytes.begin() + 144);
  PutDword(bytes, 152, 400);  // data at 300 = IO + IL: data bias 100
  const std::uint8_t scnr[] = {0x72, 0x6E, 0x63, 0x73};
  std::copy(std::begin(scnr), std::end(scnr), bytes.begin() + 160);
  PutDword(bytes, 168, 420);  // S = 320
  // The scenario's count and block address at S + 256 = 576 and S + 260 = 580; 700 less the data
  // bias 100 puts the block at 600.
  PutDword(bytes, 576, 2);    // SpawnCount
  PutDword(bytes, 580, 700);  // spawn block at 600
  const auto spawns = WorkedSpawns();
  for (std::int64_t k = 0; k < 2; ++k) {
    const Spawn& s = spawns[static_cast<std::size_t>(k)];
    // Record k at 600 + 52 k, with x, y and z at +0, +4 and +8, as CoordinateOffset places them.
    PutFloat(bytes, 600 + 52 * k, s.x);
    PutFloat(bytes, 604 + 52 * k, s.y);
    PutFloat(bytes, 608 + 52 * k, s.z);
  }
  return bytes;
}

MapLayout WorkedMapLayout() {
  MapLayout layout;
  // With one 20-byte tag before it, PlanMap puts the scenario at 300 + 20 = 320, as in
  // WorkedLayout.
  layout.data_offset = 300;
  layout.tags_before = {Tag{"abcd", 20}};
  layout.spawn_block_offset = 600;
  const auto spawns = WorkedSpawns();
  layout.spawns.assign(spawns.begin(), spawns.end());
  return layout;
}

std::int64_t SpawnOffset(const MapPlan& plan, std::int64_t k) {
  return plan.spawn_block_offset + kRecordSize * k;
}

// Little-endian: byte j takes bits 8j to 8j + 7, so 0x01020304 is stored 04 03 02 01. Grows the
// buffer first, so offsets past its end extend it.
void PutDword(std::vector<std::uint8_t>& bytes, std::int64_t offset,
              std::uint32_t value) {
  Grow(bytes, offset + 4);
  for (std::int64_t j = 0; j < 4; ++j) {
    bytes[static_cast<std::size_t>(offset + j)] =
        static_cast<std::uint8_t>((value >> (8 * j)) & 0xFF);
  }
}

void PutFloat(std::vector<std::uint8_t>& bytes, std::int64_t offset,
              float value) {
  PutDword(bytes, offset, std::bit_cast<std::uint32_t>(value));
}

std::uint32_t GetDword(const std::vector<std::uint8_t>& bytes,
                       std::int64_t offset) {
  // Unlike PutDword it never grows the buffer and throws instead.
  if (offset < 0 || offset + 4 > static_cast<std::int64_t>(bytes.size())) {
    throw std::out_of_range("GetDword past the end of the bytes");
  }
  std::uint32_t value = 0;
  // Reads the same order back, the high byte first into the shift.
  for (std::int64_t j = 3; j >= 0; --j) {
    value = (value << 8) | bytes[static_cast<std::size_t>(offset + j)];
  }
  return value;
}

void WriteBytes(const std::string& path,
                const std::vector<std::uint8_t>& bytes) {
  // Creates or truncates the file; a failure shows only after close, which flushes.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

void OverwriteBytes(const std::string& path,
                    const std::vector<std::uint8_t>& bytes) {
  // Opened for reading too, so that the file is neither made nor cut.
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  // A missing file fails here rather than being made.
  if (!out) throw std::runtime_error("cannot open " + path);
  // Bytes past the written length keep what the file held, and the file is never shortened.
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

void OverwriteKeepingTimes(const std::string& path,
                           const std::vector<std::uint8_t>& bytes) {
  // Restores the access and modification times read before the write. Only the content and the
  // status-change time, which utimensat cannot set, end up different.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) {
    throw std::runtime_error("cannot stat " + path);
  }
  OverwriteBytes(path, bytes);
  const timespec times[2] = {before.st_atim, before.st_mtim};
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    throw std::runtime_error("cannot set the times of " + path);
  }
}

void AgeFile(const std::string& path) {
  // Both times are set to an hour before now, with nanoseconds zero.
  const timespec hour_ago = {::time(nullptr) - 3600, 0};
  const timespec times[2] = {hour_ago, hour_ago};
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    throw std::runtime_error("cannot set the times of " + path);
  }
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  // Opened at the end so that tellg gives the length, then read from the start.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()),
          static_cast<std::streamsize>(bytes.size()));
  if (!in) throw std::runtime_error("cannot read " + path);
  return bytes;
}

MapLayout ThreeSpawnsAndATail() {
  MapLayout layout;
  layout.spawns = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  // Puts 64 bytes past the natural end, which BuildMap leaves unwritten.
  layout.file_size = PlanMap(layout).natural_size + 64;
  return layout;
}

}  // namespace tarnwell::testing
