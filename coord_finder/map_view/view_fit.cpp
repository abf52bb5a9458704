/*
 * Fits and checks the four numbers of a map view. FitView fits each axis separately from the pins'
 * pixel and world coordinates and turns each fit failure into a problem for that axis. CheckView
 * takes given spans and offsets and refuses non-finite or zero spans. Both end in Checked: it
 * refuses numbers beyond kLargest, then checks that the numbers written as text load again and
 * place every pin at a finite picture position. An axis whose fit failed stays empty in the
 * ViewFit.
 */
#include "coord_finder/map_view/view_fit.h"

#include <QLocale>
#include <array>
#include <cmath>
#include <utility>
#include <variant>

#include "coord_finder/map_view/map_view.h"
#include "coord_finder/map_view/readout.h"
#include "coord_finder/map_view/xml.h"

namespace coord_finder {
namespace {

using Kind = ViewFitProblem::Kind;

// Beyond this a pixel spans more than any game world: pins a hair apart, or
// a world coordinate mistyped by many digits, give such numbers, which
// would leave every spawn on the picture's corner.
constexpr double kLargest = 1e30;

QString SpanName(bool vertical) {
  return vertical ? QStringLiteral("world height")
                  : QStringLiteral("world width");
}

// Too few positions and no spread carry no reason, since the asker words those. kNotFinite, like
// any other value, falls through to the final return.
ViewFitProblem ProblemOf(AxisFitFailure failure, bool vertical) {
  switch (failure) {
    case AxisFitFailure::kFewerThanTwoPositions:
      return {Kind::kFewerThanTwoPositions, vertical, {}};
    case AxisFitFailure::kNoWorldSpread:
      return {Kind::kNoWorldSpread, vertical, {}};
    case AxisFitFailure::kZeroSpan:
      return {Kind::kUnusable, vertical,
              QStringLiteral("a %1 of 0, which a map view cannot have")
                  .arg(SpanName(vertical))};
    case AxisFitFailure::kNotFinite:
      break;
  }
  return {Kind::kUnusable, vertical,
          QStringLiteral("a %1 beyond what a number holds")
              .arg(SpanName(vertical))};
}

// Pairs each pin's pixel and world coordinate along one axis; an empty list is refused here, and
// FitAxis judges every other count.
std::variant<AxisFit, AxisFitFailure> FitOne(const std::vector<Pin>& points,
                                             bool vertical, int size) {
  std::vector<AxisSample> samples;
  samples.reserve(points.size());
  for (const Pin& point : points) {
    samples.push_back(vertical ? AxisSample{point.pixel.y(), point.y}
                               : AxisSample{point.pixel.x(), point.x});
  }
  if (samples.empty()) return AxisFitFailure::kFewerThanTwoPositions;
  return FitAxis(samples, size);
}

// The reason an axis's numbers are too large to use, if they are.
std::optional<QString> TooLarge(const AxisFit& axis, bool vertical) {
  const auto number = [](double value) {
    return QString::number(value, 'g', 3);
  };
  // The negated comparison also counts NaN as too large; a span of 2e31 reads "a world width of
  // 2e+31, more than a map view can use".
  if (!(std::abs(axis.span) <= kLargest)) {
    return QStringLiteral("a %1 of %2, more than a map view can use")
        .arg(SpanName(vertical), number(axis.span));
  }
  if (!(std::abs(axis.offset) <= kLargest)) {
    // The argument gives "a Y offset" or "an X offset".
    return QStringLiteral("a%1 offset of %2, more than a map view can use")
        .arg(vertical ? QStringLiteral(" Y") : QStringLiteral("n X"),
             number(axis.offset));
  }
  return std::nullopt;
}

// The checks every view passes, whatever gave its numbers: numbers not too
// large, which written as a saved view writes them load again and put each
// of `points` somewhere on the picture.
ViewFit Checked(ViewFit fit, const std::vector<Pin>& points) {
  // A missing axis already has its failure listed, so no further check runs.
  if (!fit.x || !fit.y) return fit;
  for (const bool vertical : {false, true}) {
    if (const auto reason = TooLarge(vertical ? *fit.y : *fit.x, vertical)) {
      fit.problems.push_back({Kind::kUnusable, vertical, *reason});
    }
  }
  // Too-large numbers are reported alone, before the text check.
  if (!fit.problems.empty()) return fit;
  // The numbers are written as text the way a saved view holds them, and HasUsableNumbers reads
  // that record in the C locale.
  const std::array<QString, 4> texts = FitTexts(*fit.x, *fit.y);
  const MapView view{{}, {}, texts[0], texts[1], texts[2], texts[3]};
  bool is_usable = HasUsableNumbers(view, QLocale::c());
  for (const Pin& point : points) {
    // Each pin's world coordinate is taken back to a picture position with 1.0 as the last
    // argument; any non-finite result refuses the view.
    const double fx = PictureAt(fit.x->span, fit.x->offset, point.x, 1.0);
    const double fy = PictureAt(fit.y->span, fit.y->offset, point.y, 1.0);
    is_usable = is_usable && std::isfinite(fx) && std::isfinite(fy);
  }
  if (!is_usable) {
    // This problem belongs to neither axis and is listed with vertical false.
    fit.problems.push_back({Kind::kUnusable, false,
                            QStringLiteral("numbers a map view cannot use")});
  }
  return fit;
}

}  // namespace

ViewFit FitView(const std::vector<Pin>& points, QSize size) {
  ViewFit fit;
  // Both axes are fitted even when the first fails, so both failures can be reported.
  for (const bool vertical : {false, true}) {
    const auto fitted =
        FitOne(points, vertical, vertical ? size.height() : size.width());
    if (const auto* failure = std::get_if<AxisFitFailure>(&fitted)) {
      fit.problems.push_back(ProblemOf(*failure, vertical));
    } else {
      (vertical ? fit.y : fit.x) = std::get<AxisFit>(fitted);
    }
  }
  return Checked(std::move(fit), points);
}

ViewFit CheckView(const AxisFit& x, const AxisFit& y) {
  ViewFit fit;
  for (const bool vertical : {false, true}) {
    const AxisFit& axis = vertical ? y : x;
    // Non-finite is checked before zero, so a NaN span reports the non-finite reason.
    if (!std::isfinite(axis.span) || !std::isfinite(axis.offset)) {
      fit.problems.push_back(ProblemOf(AxisFitFailure::kNotFinite, vertical));
    } else if (axis.span == 0) {
      fit.problems.push_back(ProblemOf(AxisFitFailure::kZeroSpan, vertical));
    }
  }
  if (!fit.problems.empty()) return fit;
  fit.x = x;
  fit.y = y;
  // With no pins, Checked applies only the size and load-again checks.
  return Checked(std::move(fit), {});
}

}  // namespace coord_finder
