#include "coord_finder/map_view/pins.h"

#include <QLocale>
#include <cmath>
#include <variant>

#include "coord_finder/map_view/numbers.h"
#include "coord_finder/map_view/readout.h"
#include "coord_finder/map_view/view_document.h"
#include "coord_finder/map_view/xml.h"
#include "toolkit/core/conversions.h"

namespace coord_finder {
namespace {

// Residuals under this are the readout's own rounding and count as none:
// pins on one line fit exactly.
constexpr double kExactPixels = 0.01;

QString Number(double value) { return toolkit::NumberToText(value); }

QString AxisProblem(AxisFitFailure failure, bool vertical,
                    const std::vector<Pin>& pins) {
  const QString axis = vertical ? QStringLiteral("Y") : QStringLiteral("X");
  const QString span =
      vertical ? QStringLiteral("world height") : QStringLiteral("world width");
  switch (failure) {
    case AxisFitFailure::kFewerThanTwoPositions:
      if (pins.empty()) {
        return QStringLiteral(
                   "Add a pin to fix %1: right-click the picture "
                   "and choose Pin Here\u2026")
            .arg(axis);
      }
      return vertical
                 ? QStringLiteral("Add a pin at another height to fix Y")
                 : QStringLiteral("Add a pin further left or right to fix X");
    case AxisFitFailure::kNoWorldSpread:
      return QStringLiteral(
                 "Every pin has world %1 %2, so the %3 would be "
                 "0: give a pin another %1")
          .arg(axis, Number(vertical ? pins.front().y : pins.front().x), span);
    case AxisFitFailure::kZeroSpan:
      return QStringLiteral(
                 "The pins give a %1 of 0, which a map view "
                 "cannot have: check the pins")
          .arg(span);
    case AxisFitFailure::kNotFinite:
      break;
  }
  return QStringLiteral(
             "The pins give a %1 beyond what a number holds: "
             "check the pins")
      .arg(span);
}

std::variant<AxisFit, AxisFitFailure> FitOne(const std::vector<Pin>& pins,
                                             bool vertical, int size) {
  std::vector<AxisSample> samples;
  samples.reserve(pins.size());
  for (const Pin& pin : pins) {
    samples.push_back(vertical ? AxisSample{pin.pixel.y(), pin.y}
                               : AxisSample{pin.pixel.x(), pin.x});
  }
  if (samples.empty()) return AxisFitFailure::kFewerThanTwoPositions;
  return FitAxis(samples, size);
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
  r.dx_pixels = r.dx * size.width() / fit_x.span;
  r.dy_pixels = r.dy * size.height() / fit_y.span;
  if (std::abs(r.dx_pixels) < kExactPixels) r.dx = r.dx_pixels = 0;
  if (std::abs(r.dy_pixels) < kExactPixels) r.dy = r.dy_pixels = 0;
  r.pixels = std::hypot(r.dx_pixels, r.dy_pixels);
  return r;
}

QString PixelText(double pixel, const QLocale& locale) {
  QLocale plain = locale;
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
  PinsFit fit;
  for (const bool vertical : {false, true}) {
    const auto fitted =
        FitOne(pins, vertical, vertical ? size.height() : size.width());
    if (const auto* failure = std::get_if<AxisFitFailure>(&fitted)) {
      fit.problems.push_back(AxisProblem(*failure, vertical, pins));
    } else {
      (vertical ? fit.y : fit.x) = std::get<AxisFit>(fitted);
    }
  }
  if (!fit.x || !fit.y) return fit;
  // Beyond this a pixel spans more than any game world: pins a hair apart
  // give such spans, which would leave every spawn on the picture's corner.
  constexpr double kLargestSpan = 1e30;
  for (const bool vertical : {false, true}) {
    const AxisFit& axis = vertical ? *fit.y : *fit.x;
    if (std::abs(axis.span) <= kLargestSpan &&
        std::abs(axis.offset) <= kLargestSpan) {
      continue;
    }
    fit.problems.push_back(
        QStringLiteral("The pins give a %1 of %2, more than a map view can "
                       "use: check the pins (two a hair apart?)")
            .arg(vertical ? QStringLiteral("world height")
                          : QStringLiteral("world width"),
                 QString::number(axis.span, 'g', 3)));
  }
  // The numbers as a saved view holds them must load again, and place every
  // pin somewhere on the picture.
  const std::array<QString, 4> texts = FitTexts(*fit.x, *fit.y);
  const MapView view{{}, {}, texts[0], texts[1], texts[2], texts[3]};
  bool is_usable = HasUsableNumbers(view, QLocale::c());
  for (const Pin& pin : pins) {
    const double fx = PictureAt(fit.x->span, fit.x->offset, pin.x, 1.0);
    const double fy = PictureAt(fit.y->span, fit.y->offset, pin.y, 1.0);
    is_usable = is_usable && std::isfinite(fx) && std::isfinite(fy);
  }
  if (!is_usable && fit.problems.empty()) {
    fit.problems.push_back(QStringLiteral(
        "The pins give numbers a map view cannot use: check the pins"));
  }
  if (!fit.problems.empty()) return fit;
  for (const Pin& pin : pins) {
    fit.residuals.push_back(ResidualOf(pin.pixel.x(), pin.pixel.y(), pin.x,
                                       pin.y, *fit.x, *fit.y, size));
  }
  return fit;
}

}  // namespace coord_finder
