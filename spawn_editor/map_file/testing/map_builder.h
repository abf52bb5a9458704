#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Lays out small and large map files for tests, the sample tool and the
// benchmark. Every field has the value of the hand-checked worked layout's
// family of files, so a test only sets what it is about.
namespace tarnwell::testing {

// One spawn's coordinates as stored: three single-precision floats.
struct Spawn {
  float x = 0;
  float y = 0;
  float z = 0;
};

// A tag entry with no scenario data of its own.
struct Tag {
  std::string name;              // reading order, e.g. "abcd"; stored reversed
  std::uint32_t data_size = 16;  // bytes reserved for its data
};

// Raw bytes written over the finished file, for deliberate faults.
struct Patch {
  std::int64_t offset = 0;
  std::vector<std::uint8_t> bytes;
};

enum class Fill {
  kZeros,    // unused bytes are 0
  kPattern,  // unused bytes follow their offset, so a stray write shows
};

struct MapLayout {
  std::int64_t index_offset = 100;  // IO, at header offset 16
  std::uint32_t index_records = 1;  // CC, the 12-byte records after the index
  std::int64_t index_bias = 400;    // address = offset + bias, in the index
  std::int64_t data_bias = 100;     // address = offset + bias, for tag data
  // File offset of the first tag's data; 0 puts it right after the index.
  // IL is derived from it, so the data bias reads back as data_bias.
  std::int64_t data_offset = 0;
  std::vector<Tag> tags_before;  // entries before the scenario's
  std::string scenario_name = "scnr";
  std::vector<Tag> tags_after;  // entries after it
  // File offset of spawn record 0; 0 puts it right after the scenario data.
  std::int64_t spawn_block_offset = 0;
  std::vector<Spawn> spawns;
  bool has_spawn_count = false;  // use spawn_count instead of spawns.size()
  std::uint32_t spawn_count = 0;
  // Total length; 0 ends the file with the last spawn record. A smaller
  // length cuts the file, a larger one pads it.
  std::int64_t file_size = 0;
  Fill fill = Fill::kZeros;
  std::vector<Patch> patches;  // applied last
};

// Where BuildMap put things, for tests that look at the bytes.
struct MapPlan {
  std::int64_t tag_entries_offset = 0;  // TS, entry 0
  std::int64_t scenario_offset = 0;     // S, the scenario's data
  std::int64_t spawn_block_offset = 0;  // record 0
  std::int64_t natural_size = 0;        // length before file_size applies
  std::int64_t file_size = 0;
};

MapPlan PlanMap(const MapLayout& layout);
std::vector<std::uint8_t> BuildMap(const MapLayout& layout);

// The 704-byte worked layout: IO 100, IL 200, index bias 400, tags "abcd"
// and "scnr", data bias 100, S at 320, two spawns at 600 and 652, whose
// coordinates are WorkedSpawns(). Written byte by byte, not by BuildMap.
std::vector<std::uint8_t> WorkedLayout();
std::array<Spawn, 2> WorkedSpawns();
// The MapLayout that BuildMap turns into the same 704 bytes.
MapLayout WorkedMapLayout();

// File offset of spawn k's x (y and z follow at +4 and +8).
std::int64_t SpawnOffset(const MapPlan& plan, std::int64_t k);

// Little-endian stores into a byte buffer; the buffer grows as needed.
void PutDword(std::vector<std::uint8_t>& bytes, std::int64_t offset,
              std::uint32_t value);
void PutFloat(std::vector<std::uint8_t>& bytes, std::int64_t offset,
              float value);
std::uint32_t GetDword(const std::vector<std::uint8_t>& bytes,
                       std::int64_t offset);

// Three spawns, (1, 2, 3), (4, 5, 6) and (7, 8, 9), and 64 bytes after the
// last record that belong to none: the small map the merge tests change on
// either side.
MapLayout ThreeSpawnsAndATail();

// Whole-file helpers; all throw std::runtime_error on failure.
void WriteBytes(const std::string& path,
                const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
// Writes `bytes` over the start of the existing file in place, as another
// program's save at the same length does: the same file, nothing cut off.
void OverwriteBytes(const std::string& path,
                    const std::vector<std::uint8_t>& bytes);
// The same, putting the file's access and modification times back
// afterwards, as cp -p, rsync --inplace -t and touch -r leave a file.
void OverwriteKeepingTimes(const std::string& path,
                           const std::vector<std::uint8_t>& bytes);
// Sets the file's access and modification times an hour back, so that a
// change made now cannot fall within one step of a coarse file-system
// clock.
void AgeFile(const std::string& path);

}  // namespace tarnwell::testing
