#pragma once

#include <string>

#include "spawn_editor/map_file/disk_merge.h"
#include "spawn_editor/map_file/spawn_table.h"
#include "toolkit/dialogs.h"

namespace tarnwell {

// Save Map in the spawn editor's words, through tarnwell::SaveSpawnTable.
// When another program has changed the map since the table read or last
// wrote it, asks first (ChangedOnDiskQuestion) whether to Merge (the
// default), Write Over or Cancel. Merge takes the other program's changes
// into the table, asking first about values both changed
// (ConflictsQuestion: Keep Mine, Take Theirs or Cancel), and then saves, so
// that only the user's changed coordinates go over the other program's
// file; a map that cannot be merged says why (CannotMergeQuestion) and
// offers Write Over or Cancel. Write Over writes the table as it is. Cancel
// writes nothing and keeps every edit. Returns true once the file holds the
// image. When the disk did not confirm the new name of a replaced file, it
// first shows "Unknow Error: the map "<path>" was written, but the disk did
// not confirm it (<reason>), so it may not survive a power cut", and
// `is_durable` (where given) says false. On failure shows "Unknow Error:
// <reason>" and returns false; when the user answers No or Cancel to a
// question it returns false without a further message, having written
// nothing.
bool WriteSpawnTable(SpawnTable& table, const std::string& path,
                     toolkit::Dialogs& dialogs, bool* is_durable = nullptr);

// The questions WriteSpawnTable asks, naming the map at `path` by its file
// name. Each is followed by its answers, in the order offered.
std::string ChangedOnDiskQuestion(const std::string& path);
std::string CannotMergeQuestion(const std::string& path,
                                const std::string& refusal);
// Lists each conflict as "spawn K x: as opened B, yours M, theirs T".
std::string ConflictsQuestion(const std::string& path, const MapMerge& merge);

}  // namespace tarnwell
