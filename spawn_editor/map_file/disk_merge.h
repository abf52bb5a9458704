#pragma once

#include <string>
#include <vector>

#include "spawn_editor/map_file/map_merge.h"
#include "spawn_editor/map_file/spawn_table.h"
#include "toolkit/dialogs.h"

// Taking another program's changes to the open map into the table, keeping
// the user's own: the map as the table knows it on disk is the base, the
// working values are mine, the file as it is now is theirs.
namespace tarnwell {

struct DiskMerge {
  // The merge; its `refusal` says why the file cannot be merged (it is
  // gone, is no map, or has another length or spawn layout), in plain words.
  MapMerge merge;
  // The file as read: its bytes, its spawns decoded and its identity.
  SpawnTable theirs;
  // Per coordinate (3 k + axis), whether the working value changes the
  // bytes the table knows on disk.
  std::vector<bool> mine_changed;
};

// Reads the file at `path` and merges it with the table. The working values
// are encoded as a save encodes them; a value the codec cannot encode is
// taken as the save takes it once the user goes on, and the save asks about
// it as always. The table is left alone.
DiskMerge MergeFromDisk(const SpawnTable& table, const std::string& path);

// Takes a merge that was not refused, each conflict's `take` set, into the
// table: it then knows the file holds theirs (MapImage, LoadedSpawns and
// Source are theirs), and its working values are mine where mine changed a
// coordinate and a conflict did not go to theirs, theirs everywhere else.
// A save then writes only mine's coordinates over theirs.
void TakeMerge(SpawnTable& table, DiskMerge&& merge);

}  // namespace tarnwell
