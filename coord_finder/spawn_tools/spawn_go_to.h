#pragma once

#include <QSizeF>

#include "coord_finder/map_view/controls.h"

namespace coord_finder {

class SpawnLayer;

// Centres the picture on spawn k in a client area `client` twips large,
// zooming in step by step first until no other marker touches its marker
// (or the zoom's limit). False, the picture as it was, for a spawn that
// cannot be placed.
bool GoToSpawn(const SpawnLayer& layer, int k, PictureControl& pic,
               const QSizeF& client);

// Zooms and pans so that every placed spawn lies inside the client area,
// `client` twips large, a marker's size from its edges; one spawn alone is
// only centred. False, the picture as it was, when none is placed.
bool FitToSpawns(const SpawnLayer& layer, PictureControl& pic,
                 const QSizeF& client);

}  // namespace coord_finder
