#pragma once

#include <QImage>
#include <cstdint>

namespace pictures {

// A stylised terrain map: sea, coast, lowland, hills and peaks from layered
// value noise, hill-shaded. The same seed always gives the same picture.
QImage DrawTerrain(int width, int height, std::uint32_t seed);

}  // namespace pictures
