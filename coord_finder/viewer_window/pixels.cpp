#include "coord_finder/viewer_window/pixels.h"

#include <algorithm>
#include <cmath>

#include "toolkit/twips.h"

namespace coord_finder {
namespace {

constexpr double kFarPixels = 1 << 24;

}  // namespace

int TwipsToPixelsClamped(double twips) {
  const double pixels = twips / toolkit::kTwipsPerPixel;
  if (std::isnan(pixels)) return 0;
  return static_cast<int>(
      std::lround(std::clamp(pixels, -kFarPixels, kFarPixels)));
}

QRect PixelRect(double left, double top, double width, double height) {
  return {TwipsToPixelsClamped(left), TwipsToPixelsClamped(top),
          std::max(0, TwipsToPixelsClamped(width)),
          std::max(0, TwipsToPixelsClamped(height))};
}

QRectF PixelRectF(double left, double top, double width, double height) {
  const double k = toolkit::kTwipsPerPixel;
  return {left / k, top / k, width / k, height / k};
}

}  // namespace coord_finder
