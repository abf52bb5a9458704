#include "coord_finder/map_view/zoom.h"

#include "coord_finder/map_view/pictures.h"

namespace coord_finder {
namespace {

struct Geometry {
  float left;
  float top;
  float width;
  float height;
};

// Every value is computed in double from the single-precision properties
// and stored back in single precision; the size changes after the position,
// both from the size before the command. The point `x`, `y` from the
// picture's corner stays in place: about the centre, the corner moves by
// half the change of the size.
Geometry Zoomed(const PictureControl& pic, double step, double sign, double x,
                double y) {
  const double w = pic.Width;
  const double h = pic.Height;
  return {static_cast<float>(pic.Left - sign * x * step),
          static_cast<float>(pic.Top - sign * y * step),
          static_cast<float>(w + sign * w * step),
          static_cast<float>(h + sign * h * step)};
}

double Half(float size) { return static_cast<double>(size) / 2; }

void Apply(PictureControl& pic, const Geometry& g) {
  pic.Stretch = true;
  pic.Left = g.left;
  pic.Top = g.top;
  pic.Width = g.width;
  pic.Height = g.height;
}

}  // namespace

bool GrowPicAt(PictureControl& pic, double step, float x, float y) {
  const Geometry g = Zoomed(pic, step, 1.0, x, y);
  if (!(g.width <= kMaxPicTwips && g.height <= kMaxPicTwips)) return false;
  Apply(pic, g);
  return true;
}

bool ShrinkPicAt(PictureControl& pic, double step, float x, float y) {
  const Geometry g = Zoomed(pic, step, -1.0, x, y);
  if (!(g.width >= kMinPicTwips && g.height >= kMinPicTwips)) return false;
  Apply(pic, g);
  return true;
}

bool GrowPic(PictureControl& pic, double step) {
  const Geometry g = Zoomed(pic, step, 1.0, Half(pic.Width), Half(pic.Height));
  if (!(g.width <= kMaxPicTwips && g.height <= kMaxPicTwips)) return false;
  Apply(pic, g);
  return true;
}

bool ShrinkPic(PictureControl& pic, double step) {
  const Geometry g = Zoomed(pic, step, -1.0, Half(pic.Width), Half(pic.Height));
  if (!(g.width >= kMinPicTwips && g.height >= kMinPicTwips)) return false;
  Apply(pic, g);
  return true;
}

void FitPic(PictureControl& pic, PictureControl& measure, float width) {
  measure.Visible = false;
  measure.Stretch = false;
  measure.SetPicture(pic.Picture);
  SizeFromMeasure(pic, measure, width);
}

}  // namespace coord_finder
