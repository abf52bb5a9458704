#pragma once

#include <string>

#include "spawn_editor/map_file/spawn_table.h"
#include "toolkit/dialogs.h"

namespace tarnwell {

// Save Map in the spawn editor's words, through tarnwell::SaveSpawnTable.
// When another program has changed the map since the table read or last
// wrote it, asks first whether to write over those changes (kChangedOnDisk,
// Yes or No, No for Enter), and writes only on Yes. Returns true once the
// file holds the image. When the disk did not confirm the new name of a
// replaced file, it first shows "Unknow Error: the map "<path>" was
// written, but the disk did not confirm it (<reason>), so it may not
// survive a power cut", and `is_durable` (where given) says false. On
// failure shows "Unknow Error: <reason>" and returns false; when the user
// answers No to a question it returns false without a further message,
// having written nothing.
bool WriteSpawnTable(SpawnTable& table, const std::string& path,
                     toolkit::Dialogs& dialogs, bool* is_durable = nullptr);

}  // namespace tarnwell
