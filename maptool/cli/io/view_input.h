#pragma once

#include <QString>
#include <array>

namespace maptool {

// The four numbers that tie the picture to the world.
struct Spans {
  double world_width;
  double world_height;
  double offset_x;
  double offset_y;
};

// A map view file as the commands that draw on or describe its picture
// read it.
struct ViewInput {
  std::array<QString, 6> values;
  Spans spans;
  // The picture it names, by its full path: it is found from the map view's
  // folder, which the user may not have in mind.
  QString picture;
};

// Reads the map view at `path` as the coordinate finder reads it; a
// CommandError naming it says why it yields no view: no six values, a
// number that is none or a span of zero, or no picture named.
ViewInput ReadViewInput(const QString& path);

}  // namespace maptool
