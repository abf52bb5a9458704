/*
 * Paints a repeatable island picture. ValueNoise hashes integer lattice points to values in [0, 1]
 * and blends them smoothly, Elevation sums six octaves of it and lowers the edges, and Colour maps
 * each height through fixed stops. DrawTerrain stores every height before colouring any pixel,
 * because the shading of a pixel reads its north-west neighbour's height.
 */
#include "tools/pictures/terrain.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <vector>

namespace pictures {
namespace {

// Smoothly interpolated lattice noise; a hash keeps it deterministic.
class ValueNoise {
 public:
  explicit ValueNoise(std::uint32_t seed) : seed_(seed) {}

  double At(double x, double y) const {
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    const double fx = Fade(x - xi);
    const double fy = Fade(y - yi);
    const double top = Mix(Lattice(xi, yi), Lattice(xi + 1, yi), fx);
    const double bottom = Mix(Lattice(xi, yi + 1), Lattice(xi + 1, yi + 1), fx);
    return Mix(top, bottom, fy);
  }

 private:
  // Smoothstep is 0 and 1 at the ends with zero slope there, so neighbouring cells join without
  // creases; t = 0.25 gives 0.15625.
  static double Fade(double t) { return t * t * (3 - 2 * t); }
  static double Mix(double a, double b, double t) { return a + (b - a) * t; }

  double Lattice(int x, int y) const {
    std::uint32_t h = seed_ ^ (static_cast<std::uint32_t>(x) * 374761393u) ^
                      (static_cast<std::uint32_t>(y) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps the low 24 bits and divides by their maximum, so the value lies in [0, 1].
    return static_cast<double>(h & 0xffffff) / 0xffffff;
  }

  std::uint32_t seed_;
};

double Elevation(const ValueNoise& noise, double u, double v) {
  double sum = 0;
  double amplitude = 0.5;
  double frequency = 3.0;
  // The amplitudes 0.5 down to 1/64 add up to 0.984375, so the noise sum stays within [0,
  // 0.984375].
  for (int octave = 0; octave < 6; ++octave) {
    sum += amplitude * noise.At(u * frequency, v * frequency);
    amplitude *= 0.5;
    frequency *= 2.0;
  }
  // Falls away towards the edges so that the land forms an island.
  const double dx = (u - 0.5) * 2.0;
  const double dy = (v - 0.5) * 2.0;
  const double edge = std::sqrt(dx * dx + dy * dy);
  // The penalty is 0 at the centre, 0.45 midway along a side and 0.9 in a corner, where edge
  // squared is 2.
  return sum - 0.45 * edge * edge;
}

QColor Colour(double e) {
  struct Stop {
    double height;
    QColor colour;
  };
  static const Stop stops[] = {
      {-0.40, QColor(18, 45, 92)},   {0.12, QColor(38, 92, 150)},
      {0.20, QColor(90, 150, 190)},  {0.22, QColor(222, 206, 150)},
      {0.26, QColor(112, 160, 84)},  {0.40, QColor(70, 122, 60)},
      {0.52, QColor(142, 128, 86)},  {0.62, QColor(118, 102, 88)},
      {0.72, QColor(240, 240, 244)},
  };
  if (e <= stops[0].height) return stops[0].colour;
  for (std::size_t i = 1; i < std::size(stops); ++i) {
    // Between two stops the colour is blended linearly: e = 0.21 lies halfway from 0.20 to 0.22,
    // so t = 0.5.
    if (e <= stops[i].height) {
      const double t =
          (e - stops[i - 1].height) / (stops[i].height - stops[i - 1].height);
      const QColor& a = stops[i - 1].colour;
      const QColor& b = stops[i].colour;
      return QColor::fromRgbF(
          static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
    }
  }
  return std::end(stops)[-1].colour;
}

}  // namespace

QImage DrawTerrain(int width, int height, std::uint32_t seed) {
  const ValueNoise noise(seed);
  std::vector<double> heights(static_cast<std::size_t>(width) * height);
  const double scale = 1.0 / std::max(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      heights[static_cast<std::size_t>(y) * width + x] =
          Elevation(noise, (x + 0.5) * scale * std::max(width, height) / width,
                    (y + 0.5) * scale * std::max(width, height) / height);
    }
  }
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const double e = heights[static_cast<std::size_t>(y) * width + x];
      QColor colour = Colour(e);
      // Only land above the sand stop is shaded; the first row and column are skipped because they
      // have no north-west neighbour.
      if (e > 0.22 && x > 0 && y > 0) {
        // Light from the north-west: slopes facing it are brighter.
        const double slope =
            e - heights[static_cast<std::size_t>(y - 1) * width + x - 1];
        // A rise of 0.01 gives 24, so lighter(124); the clamp keeps the factor between 60 and 140.
        const int shade =
            static_cast<int>(std::clamp(slope * 2400, -40.0, 40.0));
        colour = colour.lighter(100 + shade);
      }
      line[x] = colour.rgb();
    }
  }
  return image;
}

}  // namespace pictures
