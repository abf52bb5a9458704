#pragma once

#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

#include "coord_finder/map_view/controls.h"
#include "coord_finder/map_view/pins.h"

namespace coord_finder {

// Draws the pins over the picture, each a cyan diamond ringed in black with
// its number in a white tag beside it: nothing like a spawn's yellow dot or
// Find Cord's red circle. Positions are pixels of the view, in which the
// picture lies where `pic` says; pins lie in pixels of a picture `picture`
// pixels large.
class PinMarkers {
 public:
  // The diamond's half-width and the reach of the hit test, in pixels.
  static constexpr int kRadius = 7;
  static constexpr int kHitRadius = kRadius + 2;

  explicit PinMarkers(const PictureControl& pic) : pic_(pic) {}

  // Where a pin at `pixel` of a picture `picture` large lies in the view.
  QPointF ViewPoint(const QPointF& pixel, QSize picture) const;
  // The part of the view a pin at `at` (view pixels) is drawn in, tag
  // included.
  static QRect Area(const QPointF& at);

  // Draws every pin of `pins` whose area meets `dirty`; `selected` is drawn
  // thicker.
  void Paint(QPainter& painter, const QRect& dirty,
             const std::vector<Pin>& pins, QSize picture,
             std::optional<int> selected) const;

  // The pin nearest `at` (view pixels) within kHitRadius; of equally near
  // ones the last drawn, which lies on top.
  std::optional<int> PinAt(const QPointF& at, const std::vector<Pin>& pins,
                           QSize picture) const;

 private:
  const PictureControl& pic_;
};

}  // namespace coord_finder
