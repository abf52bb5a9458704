#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

namespace maptool {

// A position on the picture tied to world coordinates.
struct ControlPoint {
  std::string label;  // "point 2", "spawn 7"
  double px = 0;
  double py = 0;
  double x = 0;
  double y = 0;
};

// A --spawn before the map is read: the spawn's index and where it lies on
// the picture.
struct SpawnPosition {
  std::int64_t index = 0;
  double px = 0;
  double py = 0;
};

// A --point's value, PX,PY=X,Y with finite numbers and a position no
// picture's pixels exceed, labelled "point `number`"; a usage error
// otherwise.
ControlPoint ReadPoint(const QString& text, std::size_t number);

// A --spawn's value, K=PX,PY with finite numbers and a position no
// picture's pixels exceed; a usage error otherwise.
SpawnPosition ReadSpawn(const QString& text);

}  // namespace maptool
