#pragma once

#include <QPointF>

#include "coord_finder/map_view/controls.h"

namespace coord_finder {

// The part of the window that the picture is shown in, in twips.
struct PicArea {
  double Width = 0;
  double Height = 0;

  friend bool operator==(const PicArea&, const PicArea&) = default;
};

// How many times larger than `box` a picture that fits `box` can be made and
// still fit `area`: the smaller of the two sides' ratios.
double AreaScale(const PicArea& box, const PicArea& area);

// The width FitPic is given in `area`, where it gives `width` in `box`: the
// picture as large as fits in `area` at its own proportions. While `area`
// is `box`, `width` itself.
float FitWidthIn(float width, const PicArea& box, const PicArea& area);

// The picture, and the marker over it, follow their area as it changes
// from `before` to `after` (the window resized or maximised): the picture
// grows or shrinks by the change of AreaScale, and the point of it that was
// at `centre_before` (twips in the window, the middle of what it showed)
// goes to `centre_after`, so the same part of the map stays in view. A
// picture fitted in `before` (FitPic with FitWidthIn of `width`, measured by
// `measure`) is fitted in `after`, exactly as FitPic puts it. The marker
// keeps its size and stays on its point of the picture.
void FollowArea(PictureControl& pic, ShapeControl& marker,
                const PictureControl& measure, float width, const PicArea& box,
                const PicArea& before, const PicArea& after,
                const QPointF& centre_before, const QPointF& centre_after);

}  // namespace coord_finder
