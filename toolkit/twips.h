#pragma once

#include <cmath>

namespace toolkit {

// Window geometry is kept in twips; the screen has 15 of them to a logical
// pixel.
inline constexpr double kTwipsPerPixel = 15.0;

inline int TwipsToPixels(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

inline double PixelsToTwips(double pixels) { return pixels * kTwipsPerPixel; }

}  // namespace toolkit
