#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "spawn_editor/map_file/spawn_table.h"
#include "toolkit/core/file_identity.h"

namespace tarnwell {

// What a write in place left in the file, when it failed after it began.
struct LeftOnDisk {
  std::vector<std::uint8_t> bytes;
  std::optional<toolkit::FileIdentity> identity;  // taken afterwards
};

// Writes table.MapImage into the file at `path` where no temporary copy can
// be made beside it (`no_copy` says why): only into the very file the table
// knows (table.Source), still as long as the image, and only the bytes that
// differ from it, in runs; nothing is cut off, so a write that fails
// part-way leaves a whole map behind, holding some of the changes. Returns
// the file's identity once it holds the image. Throws MapError when it
// refuses or fails; once writing began, `left` then receives what the file
// holds.
std::optional<toolkit::FileIdentity> WriteInPlace(
    const SpawnTable& table, const std::string& path, const QString& no_copy,
    std::optional<LeftOnDisk>& left);

// The MapError of a write to `path` that failed for `reason`, with
// `outcome` after it.
[[noreturn]] void CannotWrite(const std::string& path, const QString& reason,
                              const std::string& outcome = {});

}  // namespace tarnwell
