#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "maptool/cli/io/console.h"
#include "maptool/cli/numbers/number_text.h"
#include "spawn_editor/map_file/spawn_bytes.h"
#include "spawn_editor/map_file/spawn_table.h"

namespace maptool {

// Whether `path` is "-": standard input where a file is read, standard
// output where one is written.
bool IsStandardStream(const QString& path);

// How messages name a file read from `path`: "standard input" for "-".
QString InputName(const QString& path);

// How messages name a file written to `path`: "standard output" for "-".
QString OutputName(const QString& path);

// Whether `path` is standard input or something else that is no file on a
// disk (a pipe, a FIFO, a device): a map read from it cannot be written back.
bool IsStream(const QString& path);

// The usage error for a map read from a stream with nowhere given to write
// it.
CommandError NoPlaceToWrite(const QString& map);

// Why `spawn` (as the user gave it) is none of the map's `count` spawns;
// `option` names where it was given ("--to"), empty for no option.
std::string NoSuchSpawn(const std::string& spawn, const std::string& option,
                        std::uint32_t count);

// Whether `a` and `b` name the same file: the same device and inode where
// both exist, whatever links or spellings lead there; otherwise the same
// absolute path.
bool IsSameFile(const QString& a, const QString& b);

// A file a command reads or writes, and what messages call it ("the map").
struct RoleFile {
  QString path;
  std::string role;
};

// Throws a usage error naming the output when any of `outputs` is the same
// file as any of `inputs` (or as an output before it), by any name or link:
// a command reads its inputs before it writes, but a write over one would
// still lose what the user keeps. "-" is the file standard input was
// redirected from, if any.
void RefuseWritingOver(const std::vector<RoleFile>& outputs,
                       const std::vector<RoleFile>& inputs);

// Throws a usage error when "-" is among `paths` more than once: standard
// input can be read only once.
void RequireStandardInputOnce(const QStringList& paths);

// Reads the map at `path` ("-": standard input) to its end, whatever the
// file is (a pipe, a FIFO, a device), and decodes it as the spawn editor
// opens a map. Throws CommandError naming the file with the reason:
// "cannot open: ...", "cannot read: ..." with the system's reason, "is a
// folder", "is empty", "is larger than a map can be (4 GiB)", or "not a
// map: ..." with what is wrong in it.
tarnwell::SpawnTable ReadMap(const QString& path);

// The reason alone, empty when the map reads; fills `table` on success.
std::string TryReadMap(const QString& path, tarnwell::SpawnTable& table);

// The eight hexadecimal digits of spawn k's x, y and z as stored, in file
// order.
std::array<std::string, 3> StoredHex(const tarnwell::SpawnTable& table,
                                     std::size_t k);

// The 12 coordinate bytes of spawn k as stored.
std::array<std::uint8_t, 12> StoredBytes(const tarnwell::SpawnTable& table,
                                         std::size_t k);

// The axis names, in record order.
inline constexpr std::array<const char*, 3> kAxes = {"x", "y", "z"};

// A spawn's coordinate on axis 0, 1 or 2, and where its bytes lie, as the
// map core has them.
using tarnwell::Coordinate;
using tarnwell::CoordinateOffset;

}  // namespace maptool
