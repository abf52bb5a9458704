#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "spawn_editor/map_file/spawn_table.h"
#include "toolkit/dialogs.h"

namespace tarnwell {

// Encodes every coordinate the user changed into the map image and writes
// the whole image to `path` atomically, through a temporary file. When the
// folder allows no temporary file but `path` is the very file the table was
// read from (table.Source), still writable and as long as the image, every
// coordinate whose bytes in it differ from the image is written into it in
// place, never cutting it short; any other file is refused and left alone.
// Returns true on success. On failure shows "Unknow Error: <reason>" and
// returns false; when the user answers No to the encoder's question it
// returns false without a further message. On any false return
// table.MapImage is as it was, and so is the file, except when an in-place
// write failed part-way: the reason then says that the map may hold some of
// the changes.
bool WriteSpawnTable(SpawnTable& table, const std::string& path,
                     toolkit::Dialogs& dialogs);

// The eight digits of a float's bytes, most significant first, turned into
// file order: the four pairs reversed. The text is first filled on the left
// with zeros to eight characters and cut to its last eight.
std::string SwapHexBytes(std::string_view text);

// Sets the four bytes at offset from eight hexadecimal digits in file order
// (filled and cut as SwapHexBytes does); a pair that is not two hexadecimal
// digits stores 0. Throws MapError when the bytes lie outside the image.
void PutHexBytes(std::vector<std::uint8_t>& image, std::string_view text,
                 std::int64_t offset);

}  // namespace tarnwell
