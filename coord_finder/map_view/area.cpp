#include "coord_finder/map_view/area.h"

#include <algorithm>

#include "coord_finder/map_view/zoom.h"

namespace coord_finder {

double AreaScale(const PicArea& box, const PicArea& area) {
  return std::min(area.Width / box.Width, area.Height / box.Height);
}

float FitWidthIn(float width, const PicArea& box, const PicArea& area) {
  if (area == box) return width;
  return static_cast<float>(width * AreaScale(box, area));
}

void FollowArea(PictureControl& pic, ShapeControl& marker,
                const PictureControl& measure, float width, const PicArea& box,
                const PicArea& before, const PicArea& after,
                const QPointF& centre_before, const QPointF& centre_after) {
  if (before == after) return;
  // Fitted as FitPic fits, from the same single-precision ratio.
  const float ratio = measure.Height / measure.Width;
  const float fitted = FitWidthIn(width, box, before);
  if (pic.Left == 0 && pic.Top == 0 && pic.Width == fitted &&
      pic.Height == ratio * fitted) {
    const float refitted = FitWidthIn(width, box, after);
    pic.Width = refitted;
    pic.Height = ratio * refitted;
    return;
  }
  // Every point goes `k` times as far from the new centre as it was from
  // the old one.
  double k = AreaScale(box, after) / AreaScale(box, before);
  const double w = pic.Width;
  const double h = pic.Height;
  // Beyond the zoom's bounds the picture keeps its size and only moves.
  if (!(std::min(w, h) * k >= kMinPicTwips &&
        std::max(w, h) * k <= kMaxPicTwips)) {
    k = 1;
  }
  const auto x = [&](double at) {
    return centre_after.x() + (at - centre_before.x()) * k;
  };
  const auto y = [&](double at) {
    return centre_after.y() + (at - centre_before.y()) * k;
  };
  pic.Left = static_cast<float>(x(pic.Left));
  pic.Top = static_cast<float>(y(pic.Top));
  pic.Width = static_cast<float>(w * k);
  pic.Height = static_cast<float>(h * k);
  const double half_w = marker.Width / 2.0;
  const double half_h = marker.Height / 2.0;
  marker.Left = static_cast<float>(x(marker.Left + half_w) - half_w);
  marker.Top = static_cast<float>(y(marker.Top + half_h) - half_h);
}

}  // namespace coord_finder
