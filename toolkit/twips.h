#pragma once

#include <algorithm>
#include <cmath>

namespace toolkit {

// Window geometry is kept in twips; the screen has 15 of them to a logical
// pixel.
inline constexpr double kTwipsPerPixel = 15.0;

// Whole pixels, clamped to +-2^24 so that geometry zoomed or dragged far out
// still converts to a well-defined int; NaN gives 0.
inline int TwipsToPixels(double twips) {
  constexpr double kFarPixels = 1 << 24;
  const double pixels = twips / kTwipsPerPixel;
  if (std::isnan(pixels)) return 0;
  return static_cast<int>(
      std::lround(std::clamp(pixels, -kFarPixels, kFarPixels)));
}

inline double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

}  // namespace toolkit
