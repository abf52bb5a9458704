#pragma once

#include <string>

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

}  // namespace tarnwell
