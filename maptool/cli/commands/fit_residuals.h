#pragma once

#include <QSize>
#include <cstddef>
#include <optional>
#include <ostream>
#include <vector>

#include "maptool/cli/commands/axis_fit.h"
#include "maptool/cli/io/console.h"
#include "maptool/cli/numbers/point_text.h"

namespace maptool {

// What the fitted view gives at a point, and how far that is from it.
struct Residual {
  double fitted_x = 0;  // the coordinate finder's readout at the position
  double fitted_y = 0;
  double dx = 0;  // given minus fitted, world units
  double dy = 0;
  double dx_pixels = 0;
  double dy_pixels = 0;
  double pixels = 0;  // distance on the picture
};

// The residual of `point` under the view fitted to a picture of `size`;
// on each axis, one under 0.01 pixels is 0.
Residual ResidualOf(const ControlPoint& point, const AxisFit& fit_x,
                    const AxisFit& fit_y, QSize size);

// One aligned row per point, given and fitted, then the root mean square
// of the residuals.
void PrintTable(const std::vector<ControlPoint>& points,
                const std::vector<Residual>& residuals, std::ostream& out);

// Names each point far from the fit; returns how many are beyond
// `max_error`.
std::size_t ReportSuspects(const std::vector<ControlPoint>& points,
                           const std::vector<Residual>& residuals,
                           std::optional<double> max_error, Console& console);

}  // namespace maptool
