#pragma once

#include <QString>
#include <Qt>
#include <functional>

#include "coord_finder/map_view/controls.h"

namespace coord_finder {

class SpawnLayer;

// The spawn layer's keys while the picture has the keyboard: the arrow keys
// move the selected spawns by one pixel of the picture as it is shown, in
// world units, ten with Shift, each press one undo step; Enter asks for the
// values of the one spawn selected (`set_coordinates`); Esc clears the
// selection. Enter with several selected says why it opens nothing
// (`say`). True when the key was the layer's.
bool PressSpawnKey(SpawnLayer& layer, const PictureControl& pic, int key,
                   Qt::KeyboardModifiers modifiers,
                   const std::function<void(int k)>& set_coordinates,
                   const std::function<void(const QString& why)>& say);

}  // namespace coord_finder
