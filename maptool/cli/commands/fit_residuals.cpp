/*
 * Reports on control points after a view has been fitted. Each point's residual comes from the
 * coordinate finder. The points and residuals are printed as an aligned table with a
 * root-mean-square line, and points that lie far from the fit are named. PrintTable and
 * ReportSuspects index residuals in step with points, so the residuals must be the ones ResidualOf
 * gave for those points, in the same order.
 */
#include "maptool/cli/commands/fit_residuals.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "maptool/cli/numbers/number_text.h"

namespace maptool {
namespace {

// Six significant digits: enough to judge a residual by, few enough to read.
std::string Short(double value) {
  // Thirty-two characters hold any double in general format with six significant digits.
  std::array<char, 32> digits{};
  // Adding 0.0 turns -0 into +0, so a residual of -0 prints as "0".
  const auto written =
      std::to_chars(digits.data(), digits.data() + digits.size(), value + 0.0,
                    std::chars_format::general, 6);
  return std::string(digits.data(), written.ptr);
}

std::string Text(double value) { return NumberText(value).toStdString(); }

}  // namespace

Residual ResidualOf(const ControlPoint& point, const AxisFit& fit_x,
                    const AxisFit& fit_y, QSize size) {
  return coord_finder::ResidualOf(point.px, point.py, point.x, point.y, fit_x,
                                  fit_y, size);
}

void PrintTable(const std::vector<ControlPoint>& points,
                const std::vector<Residual>& residuals, std::ostream& out) {
  using Row = std::vector<std::string>;
  // The header row is part of rows, so column widths also cover the header names.
  std::vector<Row> rows = {{"point", "px", "py", "x", "y", "fitted x",
                            "fitted y", "dx", "dy", "pixels"}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const ControlPoint& p = points[i];
    const Residual& r = residuals[i];
    rows.push_back({p.label, Text(p.px), Text(p.py), Text(p.x), Text(p.y),
                    Text(r.fitted_x), Text(r.fitted_y), Short(r.dx),
                    Short(r.dy), Short(r.pixels)});
  }
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const Row& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], row[c].size());
    }
  }
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // Every column except the last is padded to its widest cell plus two spaces. For a column 5
      // wide, the cell "px" is followed by 5 spaces.
      if (c + 1 < row.size()) line.append(widths[c] - row[c].size() + 2, ' ');
    }
    out << line << '\n';
  }
  // Squares are summed separately for world units and for pixels, giving four rms figures, one per
  // axis and unit.
  double x = 0, y = 0, x_pixels = 0, y_pixels = 0;
  for (const Residual& r : residuals) {
    x += r.dx * r.dx;
    y += r.dy * r.dy;
    x_pixels += r.dx_pixels * r.dx_pixels;
    y_pixels += r.dy_pixels * r.dy_pixels;
  }
  const double n = static_cast<double>(residuals.size());
  out << "rms: x " << Short(std::sqrt(x / n)) << " ("
      << Short(std::sqrt(x_pixels / n)) << " pixels), y "
      << Short(std::sqrt(y / n)) << " (" << Short(std::sqrt(y_pixels / n))
      << " pixels)\n";
}

std::size_t ReportSuspects(const std::vector<ControlPoint>& points,
                           const std::vector<Residual>& residuals,
                           std::optional<double> max_error, Console& console) {
  std::size_t beyond = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double pixels = residuals[i].pixels;
    // A point beyond max_error is counted and named. One that is only above kSuspectPixels is
    // named as a possible typing mistake and is not counted.
    const bool is_error = max_error && pixels > *max_error;
    // For example, with max_error 2, a residual of 3 pixels is an error. Without --max-error, the
    // same point is named only if 3 exceeds kSuspectPixels.
    if (!is_error && !(pixels > coord_finder::kSuspectPixels)) continue;
    beyond += is_error ? 1 : 0;
    PrintError(console.err, {},
               "fit: " + points[i].label + " (x " + Text(points[i].x) + ", y " +
                   Text(points[i].y) + ") lies " + Short(pixels) +
                   " pixels from where the fitted view puts it" +
                   (is_error ? ", beyond --max-error " + Short(*max_error)
                             : std::string("; a typing mistake?")));
  }
  return beyond;
}

}  // namespace maptool
