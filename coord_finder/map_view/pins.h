#pragma once

#include <QLocale>
#include <QPointF>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "coord_finder/map_view/axis_fit.h"

namespace coord_finder {

// A spot of the picture tied to world coordinates. Its place is kept in
// pixels of the picture's natural size, a fixed place on the picture
// whatever its zoom and pan, and the very numbers a pins file holds, so a
// fit from the file is the fit made in the window to the last bit.
struct Pin {
  QPointF pixel;
  double x = 0;
  double y = 0;
  // The spawn whose X and Y the pin took; empty for typed ones.
  std::optional<std::int64_t> spawn;

  bool operator==(const Pin&) const = default;
};

// What a fitted view gives at a pin, and how far that is from it.
struct Residual {
  double fitted_x = 0;  // the coordinate finder's readout at the position
  double fitted_y = 0;
  double dx = 0;  // given minus fitted, world units
  double dy = 0;
  double dx_pixels = 0;
  double dy_pixels = 0;
  double pixels = 0;  // distance on the picture
};

// A pin further than this many pixels from where the fitted view puts it is
// more likely mistyped or misplaced than measured a little off.
inline constexpr double kSuspectPixels = 3;

// The residual of world `x`, `y` at `px`, `py` pixels under the view fitted
// to a picture of `size`; on each axis, one under 0.01 pixels (the
// readout's own single-precision rounding) is 0.
Residual ResidualOf(double px, double py, double x, double y,
                    const AxisFit& fit_x, const AxisFit& fit_y, QSize size);

// What a set of pins gives on a picture of some size.
struct PinsFit {
  std::optional<AxisFit> x;
  std::optional<AxisFit> y;
  // What is missing, or why the fit cannot be used, one line an axis;
  // empty when the fit is usable.
  std::vector<QString> problems;
  // One per pin once the fit is usable.
  std::vector<Residual> residuals;

  bool usable() const { return x && y && problems.empty(); }
};

// Fits both axes of a view to `pins` on a picture `size` pixels large, each
// axis on its own by least squares (FitAxis, as maptool fit does). A fit is
// usable only when a map view with its four numbers, written as a saved
// view writes them, would load.
PinsFit FitPins(const std::vector<Pin>& pins, QSize size);

// A place on the picture in pixels as the window shows it: two decimals,
// the locale's decimal separator and no grouping. A hundredth of a pixel is
// finer than a pin is placed by hand; the pins file, the fit and the undo
// steps keep every digit.
QString PixelText(double pixel, const QLocale& locale = QLocale::system());

// A usable fit's four numbers as a map view file holds them: world width,
// world height, X offset, Y offset.
std::array<QString, 4> FitTexts(const AxisFit& x, const AxisFit& y);

}  // namespace coord_finder
