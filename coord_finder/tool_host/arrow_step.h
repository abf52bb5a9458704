#pragma once

#include <QPoint>
#include <Qt>
#include <optional>

namespace coord_finder {

// What an arrow key moves by on the picture, in pixels as it is shown: one,
// ten with Shift. Empty for any other key, and with any other modifier:
// those are other commands' keys.
std::optional<QPoint> ArrowStep(int key, Qt::KeyboardModifiers modifiers);

}  // namespace coord_finder
