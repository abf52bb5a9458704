/*
 * Turns pins into a fit the panel can show. FitPins asks FitView for both axes and rewrites any
 * problem in the panel's words through PinsProblem. Only when there is no problem does it measure
 * each pin's residual, using ResidualOf and WorldAt. The file also formats pixel positions and the
 * fit's four numbers as text.
 */
#include "coord_finder/map_view/pins.h"

#include <QLocale>
#include <cmath>

#include "coord_finder/map_view/readout.h"
#include "coord_finder/map_view/view_document.h"
#include "coord_finder/map_view/view_fit.h"
#include "toolkit/core/conversions.h"

namespace coord_finder {
namespace {

// Residuals under this are the readout's own rounding and count as none:
// pins on one line fit exactly.
constexpr double kExactPixels = 0.01;

QString Number(double value) { return toolkit::NumberToText(value); }

// What the pins lack or give, in the panel's words: the way to fix the axis
// where they are too few, the shared reason where the numbers are unusable.
QString PinsProblem(const ViewFitProblem& problem,
                    const std::vector<Pin>& pins) {
  const bool vertical = problem.vertical;
  const QString axis = vertical ? QStringLiteral("Y") : QStringLiteral("X");
  switch (problem.kind) {
    // With no pins, the hint points to the context menu; otherwise every pin sits at one position
    // along this axis.
    case ViewFitProblem::Kind::kFewerThanTwoPositions:
      if (pins.empty()) {
        return QStringLiteral(
                   "Add a pin to fix %1: right-click the picture "
                   "and choose Pin Here\u2026")
            .arg(axis);
      }
      return vertical
                 ? QStringLiteral("Add a pin at another height to fix Y")
                 : QStringLiteral("Add a pin further left or right to fix X");
    case ViewFitProblem::Kind::kNoWorldSpread:
      // Example: if every pin has x 500, this reads "Every pin has world X 500, so the world width
      // would be 0: give a pin another X".
      return QStringLiteral(
                 "Every pin has world %1 %2, so the %3 would be "
                 "0: give a pin another %1")
          .arg(axis, Number(vertical ? pins.front().y : pins.front().x),
               vertical ? QStringLiteral("world height")
                        : QStringLiteral("world width"));
    case ViewFitProblem::Kind::kUnusable:
      // Falls out of the switch to the general text, which carries the fit's own reason.
      break;
  }
  return QStringLiteral("The pins give %1: check the pins").arg(problem.reason);
}

}  // namespace

Residual ResidualOf(double px, double py, double x, double y,
                    const AxisFit& fit_x, const AxisFit& fit_y, QSize size) {
  Residual r;
  r.fitted_x = WorldAt(fit_x.span, fit_x.offset, static_cast<float>(px),
                       static_cast<float>(size.width()));
  r.fitted_y = WorldAt(fit_y.span, fit_y.offset, static_cast<float>(py),
                       static_cast<float>(size.height()));
  r.dx = x - r.fitted_x;
  r.dy = y - r.fitted_y;
  // Converts the world error to pixels. Example: a span of 1000 over 500 pixels with dx 2 gives 1
  // pixel.
  r.dx_pixels = r.dx * size.width() / fit_x.span;
  r.dy_pixels = r.dy * size.height() / fit_y.span;
  // Below 0.01 pixel, the world error and the pixel error are both set to 0.
  if (std::abs(r.dx_pixels) < kExactPixels) r.dx = r.dx_pixels = 0;
  if (std::abs(r.dy_pixels) < kExactPixels) r.dy = r.dy_pixels = 0;
  // The distance in pixels between where the pin is and where the fit puts it.
  r.pixels = std::hypot(r.dx_pixels, r.dy_pixels);
  return r;
}

QString PixelText(double pixel, const QLocale& locale) {
  QLocale plain = locale;
  // Without group separators, 1234.5 shows as "1234.50" rather than "1,234.50".
  plain.setNumberOptions(QLocale::OmitGroupSeparator);
  // Rounded first, and "+ 0.0": no "-0.00" for a pin a hair left of the
  // edge.
  return plain.toString(std::round(pixel * 100) / 100 + 0.0, 'f', 2);
}

std::array<QString, 4> FitTexts(const AxisFit& x, const AxisFit& y) {
  return {MapViewNumberText(x.span), MapViewNumberText(y.span),
          MapViewNumberText(x.offset), MapViewNumberText(y.offset)};
}

PinsFit FitPins(const std::vector<Pin>& pins, QSize size) {
  const ViewFit view = FitView(pins, size);
  PinsFit fit;
  fit.x = view.x;
  fit.y = view.y;
  for (const ViewFitProblem& problem : view.problems) {
    fit.problems.push_back(PinsProblem(problem, pins));
  }
  // Residuals stay empty whenever there is a problem, and GeoreferencerText checks for that by
  // their count.
  if (!fit.problems.empty()) return fit;
  for (const Pin& pin : pins) {
    fit.residuals.push_back(ResidualOf(pin.pixel.x(), pin.pixel.y(), pin.x,
                                       pin.y, *fit.x, *fit.y, size));
  }
  return fit;
}

}  // namespace coord_finder
