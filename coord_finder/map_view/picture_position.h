#pragma once

namespace coord_finder {

// Where world coordinate `world` lies along an axis of a picture `size` long
// (twips, pixels: any unit), by the marker's arithmetic: world * s + offset
// * s with s = size / span, summed in that order. The inverse of WorldAt: at
// that position the readout shows `world` again, up to rounding.
double PictureAt(double span, double offset, double world, double size);

}  // namespace coord_finder
