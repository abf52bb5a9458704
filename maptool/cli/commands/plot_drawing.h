#pragma once

#include <QImage>
#include <cstddef>
#include <vector>

namespace maptool {

// A spawn's place on the picture: the pixel its marker is centred on.
struct Marker {
  int x = 0;
  int y = 0;
  std::size_t index = 0;
};

// The markers' fill; a one-pixel dark ring sets them off from any picture.
inline constexpr QRgb kMarkerColour = 0xFFFF0000;
inline constexpr QRgb kRingColour = 0xFF000000;
inline constexpr QRgb kLabelColour = 0xFFFFFFFF;
inline constexpr QRgb kLabelBackground = 0xFF000000;

// The markers' radius in pixels, grown with the picture so that they stay
// visible on large ones and do not cover small ones.
int MarkerRadius(int width, int height);

// Draws every marker as a filled disc on its spot, with its index beside it
// in white digits on black. Labels go first, so that no label covers another
// spawn's marker. The digits are drawn from a built-in pixel font: nothing
// depends on the fonts or the display of the machine, and the same input
// gives the same picture everywhere. `picture` must be in a 32-bit format.
void DrawMarkers(QImage& picture, const std::vector<Marker>& markers);

}  // namespace maptool
