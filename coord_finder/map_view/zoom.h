#pragma once

#include "coord_finder/map_view/controls.h"

namespace coord_finder {

// Fraction of the current size one zoom command adds or removes.
inline constexpr double ZoomStep = 0.1;

// Range a zoom step may leave the picture's width and height in, in twips.
// Below one pixel nothing is left to see or point at. Below 2^24 twips a
// single-precision position still resolves one twip, a fifteenth of a pixel,
// so drawing, dragging and the readout stay exact to the pixel; further up
// they would go coarse and, after some hundreds of steps, overflow.
inline constexpr float kMinPicTwips = kTwipsPerPicturePixel;
inline constexpr float kMaxPicTwips = 16777216.0f;

// Grows the picture by `step` of its size about its centre. A step that would
// take the width or height above kMaxPicTwips is not made; returns whether
// the picture changed.
bool GrowPic(PictureControl& pic, double step);

// Shrinks the picture by `step` of its size about its centre. A step that
// would take the width or height below kMinPicTwips is not made; returns
// whether the picture changed.
bool ShrinkPic(PictureControl& pic, double step);

// GrowPic and ShrinkPic about the point x, y of the picture (twips from its
// corner, as the mouse events give them) instead of its centre: that point
// stays where it is in the window, as a picture viewer zooms about the
// pointer. The size changes, and the bounds, are those of GrowPic and
// ShrinkPic.
bool GrowPicAt(PictureControl& pic, double step, float x, float y);
bool ShrinkPicAt(PictureControl& pic, double step, float x, float y);

// Puts the picture back `width` wide at its own proportions at 0, 0, using
// `measure` to learn them. Without a picture the proportions are those
// `measure` has at that moment.
void FitPic(PictureControl& pic, PictureControl& measure, float width);

}  // namespace coord_finder
