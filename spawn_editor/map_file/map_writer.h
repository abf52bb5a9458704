#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "spawn_editor/map_file/spawn_table.h"
#include "toolkit/dialogs.h"

namespace tarnwell {

// Encodes every coordinate the user changed into the map image and writes
// the whole image to `path` atomically. Returns true on success. On failure
// shows "Unknow Error: <reason>" and returns false; when the user answers No
// to the encoder's question it returns false without a further message. On
// any false return the file and table.MapImage are as they were.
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
