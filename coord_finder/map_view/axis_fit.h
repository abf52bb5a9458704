#pragma once

#include <variant>
#include <vector>

namespace coord_finder {

// One axis of a map view: the world coordinate at `position` along a picture
// `size` long is span * position / size - offset.
struct AxisFit {
  double span = 0;
  double offset = 0;
};

// A control point on one axis: where it lies on the picture (pixels from the
// top-left corner) and its world coordinate.
struct AxisSample {
  double position = 0;
  double world = 0;
};

// Why an axis cannot be fitted.
enum class AxisFitFailure {
  kFewerThanTwoPositions,  // every point at the same position
  kNoWorldSpread,          // every point at the same world coordinate
  kZeroSpan,               // the best line is flat: no usable map view
  kNotFinite,              // the numbers overflow a double
};

// The span and offset that minimise the sum of squared differences between
// each sample's world coordinate and the mapping at its position. Exact,
// up to rounding, when the samples lie on one line.
std::variant<AxisFit, AxisFitFailure> FitAxis(
    const std::vector<AxisSample>& samples, double size);

}  // namespace coord_finder
