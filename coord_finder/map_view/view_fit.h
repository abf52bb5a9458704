#pragma once

#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "coord_finder/map_view/axis_fit.h"
#include "coord_finder/map_view/pins.h"

namespace coord_finder {

// Why control points fix no view the coordinate finder can use.
struct ViewFitProblem {
  enum class Kind {
    // Too few points tell the axis; what to add is for the asker to say.
    kFewerThanTwoPositions,
    kNoWorldSpread,
    // The points fix numbers that no map view can use: `reason` says which.
    kUnusable,
  };
  Kind kind = Kind::kUnusable;
  bool vertical = false;
  // For kUnusable, what the points give, worded to follow "give": "a world
  // width of 0, which a map view cannot have". The pins and maptool fit
  // both give this reason, each after its own subject.
  QString reason;
};

// What control points give on a picture.
struct ViewFit {
  std::optional<AxisFit> x;
  std::optional<AxisFit> y;
  // Empty when the fit is usable.
  std::vector<ViewFitProblem> problems;

  bool usable() const { return x && y && problems.empty(); }
};

// The one rule for a view fitted to control points, the pins' and maptool
// fit's alike: each axis fitted on its own by least squares (FitAxis) to
// `points` on a picture `size` pixels large, and usable only when its four
// numbers, written as a saved view writes them, load again and put every
// point somewhere on the picture.
ViewFit FitView(const std::vector<Pin>& points, QSize size);

// The same rule for a view whose numbers come from elsewhere (a world file):
// usable only when neither span is 0 and the numbers, written as a saved
// view writes them, load again.
ViewFit CheckView(const AxisFit& x, const AxisFit& y);

}  // namespace coord_finder
