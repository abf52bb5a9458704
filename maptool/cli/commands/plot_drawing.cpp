/*
 * Draws spawn markers into a picture in place, each as a numbered label box, a dark ring and a
 * filled disc. A Canvas wraps the picture and clips every pixel and rectangle to its bounds, so a
 * marker or label near an edge is drawn in part rather than refused. DrawMarkers takes one radius
 * from MarkerRadius and goes over the markers three times, labels first, then rings, then fills,
 * so each pass paints over the ones before it.
 */
#include "maptool/cli/commands/plot_drawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace maptool {
namespace {

// 3 x 5 digits, one row a byte, the leftmost pixel in bit 2.
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 7, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 1, 1},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
}};
// The width also fixes which bit is a row's leftmost pixel: column c reads bit kDigitWidth - 1 -
// c.
constexpr int kDigitWidth = 3;
constexpr int kDigitHeight = 5;

// Writes pixels clipped to the picture.
class Canvas {
 public:
  explicit Canvas(QImage& picture)
      : picture_(picture), width_(picture.width()), height_(picture.height()) {}

  void Set(int x, int y, QRgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // The colour goes straight into the scan line with no format conversion.
    reinterpret_cast<QRgb*>(picture_.scanLine(y))[x] = colour;
  }

  // When the box lies wholly past the right edge, x0 exceeds x1, and starting at the smaller of
  // the two makes the range empty instead of reversed.
  void Fill(int left, int top, int width, int height, QRgb colour) {
    const int x0 = std::max(left, 0);
    const int x1 = std::min(left + width, width_);
    for (int y = std::max(top, 0); y < std::min(top + height, height_); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
      std::fill(line + std::min(x0, x1), line + x1, colour);
    }
  }

  int width() const { return width_; }

 private:
  QImage& picture_;
  int width_;
  int height_;
};

void DrawDigit(Canvas& canvas, int digit, int left, int top, int scale) {
  for (int row = 0; row < kDigitHeight; ++row) {
    for (int column = 0; column < kDigitWidth; ++column) {
      if ((kDigits[static_cast<std::size_t>(digit)]
                  [static_cast<std::size_t>(row)] >>
           (kDigitWidth - 1 - column)) &
          1) {
        canvas.Fill(left + column * scale, top + row * scale, scale, scale,
                    kLabelColour);
      }
    }
  }
}

// The index on a black box to the right of the marker, or to its left
// where the right has no room.
void DrawLabel(Canvas& canvas, const Marker& marker, int radius) {
  // The digit pixel size follows the radius: radius 3 gives scale 2 and radius 12 gives 6. Index
  // 17 then has two digits, so at scale 2 its box is (2 * 4 + 1) * 2 = 18 wide and 7 * 2 = 14
  // high.
  const int scale = std::max(2, (radius + 1) / 2);
  const std::string text = std::to_string(marker.index);
  const int count = static_cast<int>(text.size());
  const int box_width = (count * (kDigitWidth + 1) + 1) * scale;
  const int box_height = (kDigitHeight + 2) * scale;
  const int cx = marker.x;
  const int cy = marker.y;
  int left = cx + radius + 2;
  // The left-hand box may begin below x 0; the canvas clips whatever falls outside.
  if (left + box_width > canvas.width()) left = cx - radius - 2 - box_width;
  const int top = cy - box_height / 2;
  canvas.Fill(left, top, box_width, box_height, kLabelBackground);
  for (int i = 0; i < count; ++i) {
    // Each digit takes kDigitWidth + 1 units, one of them a gap, and the first starts one unit in
    // from the box's edge.
    DrawDigit(canvas, text[static_cast<std::size_t>(i)] - '0',
              left + (1 + i * (kDigitWidth + 1)) * scale, top + scale, scale);
  }
}

// A disc around the marker's pixel.
void DrawDisc(Canvas& canvas, const Marker& marker, int radius, QRgb colour) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (dx * dx + dy * dy <= radius * radius) {
        canvas.Set(marker.x + dx, marker.y + dy, colour);
      }
    }
  }
}

}  // namespace

// The smaller side over 256, kept between 3 and 12: a 1024 x 768 picture gives 3, and any picture
// whose smaller side is 3072 or more gives 12.
int MarkerRadius(int width, int height) {
  return std::clamp(std::min(width, height) / 256, 3, 12);
}

void DrawMarkers(QImage& picture, const std::vector<Marker>& markers) {
  Canvas canvas(picture);
  const int radius = MarkerRadius(picture.width(), picture.height());
  for (const Marker& marker : markers) DrawLabel(canvas, marker, radius);
  // All rings before all fills: a close neighbour's ring never covers a
  // marker's own spot.
  for (const Marker& marker : markers) {
    // The ring disc is one pixel wider than the fill drawn over it later, so only its outermost
    // pixel band stays visible.
    DrawDisc(canvas, marker, radius + 1, kRingColour);
  }
  for (const Marker& marker : markers) {
    DrawDisc(canvas, marker, radius, kMarkerColour);
  }
}

}  // namespace maptool
