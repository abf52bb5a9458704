/*
 * Places a world coordinate along one axis of the picture.
 */
#include "coord_finder/map_view/picture_position.h"

namespace coord_finder {

double PictureAt(double span, double offset, double world, double size) {
  const double scale = size / span;
  return world * scale + offset * scale;
}

}  // namespace coord_finder
