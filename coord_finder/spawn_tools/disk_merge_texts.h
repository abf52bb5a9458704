#pragma once

#include <QString>

#include "spawn_editor/map_file/map_merge.h"

// What Ostrav says of another program's change merged into the open map:
// the question about values both changed, and the news of what came in.
// Spawns are numbered and values written as the spawn list shows them.
namespace coord_finder {

class SpawnLayer;

// Lists each conflict of `merge` (spawn, coordinate, its value as opened,
// the user's working value and theirs) for Keep Mine, Take Theirs or Decide
// Later. `name` is the map's file name.
QString ConflictsQuestion(const QString& name, const SpawnLayer& layer,
                          const tarnwell::MapMerge& merge);

// What came in, once `merge` is settled: "spawn 3's Z and spawn 7's X
// changed on disk: taken", a count where there are more than a few, and the
// conflicts that kept the user's values.
QString TakenNews(const QString& name, const tarnwell::MapMerge& merge);

}  // namespace coord_finder
