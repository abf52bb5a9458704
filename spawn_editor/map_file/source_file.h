#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "spawn_editor/map_file/spawn_table.h"
#include "toolkit/core/file_identity.h"

// What a table knows of the file on disk behind it, so that a save notices
// when another program has changed that file since this table read or last
// wrote it.
namespace tarnwell {

// Records that the file at `path` holds MapImage, with `identity` taken
// once it did.
void NoteImageOnDisk(SpawnTable& table, const std::string& path,
                     const std::optional<toolkit::FileIdentity>& identity);

// Records that the file at `path` holds `bytes`, which differ from MapImage
// where a write stopped part-way, with `identity` taken once it did.
void NoteBytesOnDisk(SpawnTable& table, const std::string& path,
                     const std::optional<toolkit::FileIdentity>& identity,
                     const std::vector<std::uint8_t>& bytes);

// The bytes from `first` up to `end` that the table knows the file on disk
// to hold: MapImage, with what differs on disk laid over it.
std::vector<std::uint8_t> KnownBytesOnDisk(const SpawnTable& table,
                                           std::int64_t first,
                                           std::int64_t end);

// Puts `bytes` (four for each offset, in ascending order of offset) into
// MapImage, the table going on knowing what the file on disk holds there.
void PutKeepingDisk(SpawnTable& table, const std::vector<std::int64_t>& offsets,
                    const std::vector<std::array<std::uint8_t, 4>>& bytes);

// Whether the file at `path` is the table's file (by name, or the same
// file by another name) and no longer holds what the table last knew it
// held: another program rewrote it, whole or in place. A modification time
// alone (a touch) is no change. False when nothing is there, when it is
// some other file, and for a table that knows no file; true when the file
// cannot be read to tell.
bool IsChangedOnDisk(const SpawnTable& table, const std::string& path);

}  // namespace tarnwell
