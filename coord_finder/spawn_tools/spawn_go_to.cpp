/*
 * Moves and zooms a PictureControl so that spawns come into view. Positions come from the layer as
 * fractions of the picture. CentreOn converts such a fraction into Left and Top for a client area
 * in twips. GoToSpawn zooms in step by step until the spawn's marker stands alone. FitToSpawns
 * sizes the picture so that the bounding box of all placed spawns fits inside a margin.
 */
#include "coord_finder/spawn_tools/spawn_go_to.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "coord_finder/map_view/zoom.h"
#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_tools/spawn_markers.h"
#include "coord_finder/tool_host/pixels.h"
#include "toolkit/twips.h"

namespace coord_finder {
namespace {

// Zooming in stops here even where spawns share one place.
constexpr int kMaxZoomSteps = 60;
// Between the edge of the client area and the outermost markers, pixels.
constexpr double kFitMargin = 2 * SpawnMarkers::kHitRadius;

// Places the point at `fraction` of the picture at the client area's centre. With a client 1000
// wide, fraction 0.25 and Width 4000, Left = 500 - 1000 = -500.
void CentreOn(PictureControl& pic, const QPointF& fraction,
              const QSizeF& client) {
  pic.Left = static_cast<float>(client.width() / 2 - fraction.x() * pic.Width);
  pic.Top = static_cast<float>(client.height() / 2 - fraction.y() * pic.Height);
}

}  // namespace

bool GoToSpawn(const SpawnLayer& layer, int k, PictureControl& pic,
               const QSizeF& client) {
  const std::optional<QPointF> at = layer.Fraction(k);
  if (!at) return false;
  std::vector<int> near;
  // Each step measures again in pixels at the current zoom. `near` includes the spawn itself, so a
  // size of one or less means no other marker overlaps it. The loop also stops when GrowPic
  // refuses or after 60 steps.
  for (int step = 0; step < kMaxZoomSteps; ++step) {
    const QSizeF picture = PixelSize(pic);
    // Another marker closer than two radii overlaps this one.
    const double reach = 2 * SpawnMarkers::kRadius + 1;
    const QPointF centre(at->x() * picture.width(), at->y() * picture.height());
    layer.SpawnsIn(
        QRectF(centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)),
        picture, near);
    if (near.size() <= 1 || !GrowPic(pic, ZoomStep)) break;
  }
  CentreOn(pic, *at, client);
  return true;
}

bool FitToSpawns(const SpawnLayer& layer, PictureControl& pic,
                 const QSizeF& client) {
  double left = std::numeric_limits<double>::infinity();
  double top = left;
  double right = -left;
  double bottom = -left;
  for (int k = 0; k < layer.Count(); ++k) {
    const std::optional<QPointF> at = layer.Fraction(k);
    if (!at) continue;
    left = std::min(left, at->x());
    right = std::max(right, at->x());
    top = std::min(top, at->y());
    bottom = std::max(bottom, at->y());
  }
  // The bounds are still infinite only when no spawn was placed.
  if (!(left <= right)) return false;
  const double margin = kFitMargin * toolkit::kTwipsPerPixel;
  const double room_wide = std::max(1.0, client.width() - 2 * margin);
  const double room_high = std::max(1.0, client.height() - 2 * margin);
  // The height-to-width ratio keeps the picture's shape, and a zero width falls back to square.
  const double ratio = pic.Width > 0 ? double{pic.Height} / pic.Width : 1;
  double width = pic.Width;
  // When every placed spawn shares one point, the width stays as it was and the spawn is only
  // centred.
  if (right > left || bottom > top) {
    width = std::numeric_limits<double>::infinity();
    // The spread is in picture fractions: a 0.5 spread in a room 8000 twips wide needs a width of
    // 16000. The height uses whichever limit is tighter.
    if (right > left) width = room_wide / (right - left);
    if (bottom > top)
      width = std::min(width, room_high / ((bottom - top) * ratio));
  }
  // The maximum is divided by the ratio, so Height = Width × ratio also stays within kMaxPicTwips
  // when the picture is taller than it is wide.
  width = std::clamp(width, double{kMinPicTwips},
                     double{kMaxPicTwips} / std::max(1.0, ratio));
  pic.Stretch = true;
  pic.Width = static_cast<float>(width);
  pic.Height = static_cast<float>(width * ratio);
  CentreOn(pic, QPointF((left + right) / 2, (top + bottom) / 2), client);
  return true;
}

}  // namespace coord_finder
