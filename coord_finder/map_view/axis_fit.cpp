#include "coord_finder/map_view/axis_fit.h"

#include <cmath>

namespace coord_finder {

std::variant<AxisFit, AxisFitFailure> FitAxis(
    const std::vector<AxisSample>& samples, double size) {
  bool positions_differ = false;
  bool worlds_differ = false;
  for (const AxisSample& sample : samples) {
    positions_differ |= sample.position != samples.front().position;
    worlds_differ |= sample.world != samples.front().world;
  }
  if (!positions_differ) return AxisFitFailure::kFewerThanTwoPositions;
  if (!worlds_differ) return AxisFitFailure::kNoWorldSpread;

  // Fitted in pixels about the means: sums of products of deviations lose
  // far less than the raw normal equations when the points lie far from the
  // origin, and pixels, unlike fractions of the picture, are exact for the
  // whole and half positions users give, so points on a round line give
  // its round numbers back.
  const double n = static_cast<double>(samples.size());
  double mean_position = 0;
  double mean_world = 0;
  for (const AxisSample& sample : samples) {
    mean_position += sample.position;
    mean_world += sample.world;
  }
  mean_position /= n;
  mean_world /= n;
  double spread = 0;
  double covariance = 0;
  for (const AxisSample& sample : samples) {
    const double position = sample.position - mean_position;
    spread += position * position;
    covariance += position * (sample.world - mean_world);
  }
  const double per_pixel = covariance / spread;
  AxisFit fit;
  fit.span = per_pixel * size;
  // "+ 0.0" turns a negative zero into zero, so no "-0" is written.
  fit.offset = per_pixel * mean_position - mean_world + 0.0;
  if (!std::isfinite(fit.span) || !std::isfinite(fit.offset)) {
    return AxisFitFailure::kNotFinite;
  }
  if (fit.span == 0) return AxisFitFailure::kZeroSpan;
  return fit;
}

}  // namespace coord_finder
