#pragma once

#include <QSize>
#include <cstddef>
#include <optional>
#include <ostream>
#include <vector>

#include "coord_finder/map_view/axis_fit.h"
#include "coord_finder/map_view/pins.h"
#include "maptool/cli/io/console.h"
#include "maptool/cli/numbers/point_text.h"

namespace maptool {

using coord_finder::AxisFit;
using coord_finder::Residual;

// The residual of `point` under the view fitted to a picture of `size`, as
// the coordinate finder's pins panel shows it.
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
