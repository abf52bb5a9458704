// maptool fit PICTURE --output VIEW.mvf [--name TEXT] [--point PX,PY=X,Y]...
//   [--map MAP --spawn K=PX,PY...] [--max-error PIXELS]

#include <QFileInfo>
#include <QSize>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "maptool/cli/commands/axis_fit.h"
#include "maptool/cli/commands/commands.h"
#include "maptool/cli/commands/fit_arguments.h"
#include "maptool/cli/commands/fit_residuals.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/io/view_output.h"
#include "maptool/cli/io/view_problems.h"
#include "toolkit/core/save_file.h"

namespace maptool {
namespace {

// Names each point that lies further outside the picture than the
// picture's own width or height: more likely mistyped than meant.
void ReportFarOutside(const std::vector<ControlPoint>& points, QSize size,
                      Console& console) {
  const auto is_far = [](double position, int length) {
    return position < -length || position > 2.0 * length;
  };
  for (const ControlPoint& point : points) {
    if (!is_far(point.px, size.width()) && !is_far(point.py, size.height())) {
      continue;
    }
    PrintError(
        console.err, {},
        "fit: " + point.label + " (PX " + NumberText(point.px).toStdString() +
            ", PY " + NumberText(point.py).toStdString() +
            ") lies far outside the " + std::to_string(size.width()) + " x " +
            std::to_string(size.height()) + " picture; a typing mistake?");
  }
}

void AddSpawnPoints(const FitArguments& fit,
                    std::vector<ControlPoint>& points) {
  const tarnwell::SpawnTable table = ReadMap(fit.map);
  for (const SpawnPosition& spawn : fit.spawns) {
    const std::string index = std::to_string(spawn.index);
    if (spawn.index >= static_cast<std::int64_t>(table.SpawnCount)) {
      throw CommandError(InputName(fit.map),
                         NoSuchSpawn(index, "--spawn", table.SpawnCount));
    }
    const std::string label = "spawn " + index;
    const tarnwell::SpawnPoint& at =
        table.Spawns[static_cast<std::size_t>(spawn.index)];
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
      throw CommandError(InputName(fit.map),
                         label + " lies nowhere on a picture: x " +
                             NumberText(at.x).toStdString() + ", y " +
                             NumberText(at.y).toStdString());
    }
    points.push_back({label, spawn.px, spawn.py, at.x, at.y});
  }
}

std::string FailureText(AxisFitFailure failure, bool vertical,
                        const std::vector<ControlPoint>& points) {
  const std::string axis = vertical ? "Y" : "X";
  const std::string position = vertical ? "PY" : "PX";
  const std::string span = vertical ? "world height" : "world width";
  switch (failure) {
    case AxisFitFailure::kFewerThanTwoPositions:
      return "fit: every point lies at the same " + position +
             "; give two or more at different " + position + " positions";
    case AxisFitFailure::kNoWorldSpread:
      return "fit: every point has world " + axis + " " +
             NumberText(vertical ? points.front().y : points.front().x)
                 .toStdString() +
             ", so the " + span +
             " would be 0, which the coordinate finder refuses";
    case AxisFitFailure::kZeroSpan:
      return "fit: the points give a " + span +
             " of 0, which the coordinate finder refuses; check the points";
    case AxisFitFailure::kNotFinite:
      break;
  }
  return "fit: the " + span + " is beyond what a number holds";
}

AxisFit Fit(const std::vector<ControlPoint>& points, bool vertical, int size) {
  std::vector<AxisSample> samples;
  samples.reserve(points.size());
  for (const ControlPoint& point : points) {
    samples.push_back(vertical ? AxisSample{point.py, point.y}
                               : AxisSample{point.px, point.x});
  }
  const auto fitted = FitAxis(samples, size);
  if (const auto* failure = std::get_if<AxisFitFailure>(&fitted)) {
    throw CommandError({}, FailureText(*failure, vertical, points));
  }
  return std::get<AxisFit>(fitted);
}

void WriteView(const QByteArray& document, const QString& path,
               Console& console) {
  if (path == QLatin1String("-")) {
    console.out.write(document.constData(), document.size());
    return;
  }
  const toolkit::SaveResult saved = toolkit::SaveAtomically(path, document);
  if (!saved.saved()) {
    throw CommandError(path, "cannot write: " + saved.reason.toStdString());
  }
  if (!saved.durable()) {
    console.written.push_back(path.toStdString());
    throw CommandError(
        path, toolkit::NotDurableReason(saved.not_durable).toStdString());
  }
}

}  // namespace

int RunFit(const QStringList& arguments, Console& console) {
  const FitArguments fit = ParseFit(arguments);
  const QSize picture = PictureSize(fit.picture);
  std::vector<ControlPoint> points = fit.points;
  if (!fit.spawns.empty()) AddSpawnPoints(fit, points);
  ReportFarOutside(points, picture, console);

  const AxisFit fit_x = Fit(points, false, picture.width());
  const AxisFit fit_y = Fit(points, true, picture.height());
  std::vector<Residual> residuals;
  for (const ControlPoint& point : points) {
    residuals.push_back(ResidualOf(point, fit_x, fit_y, picture));
  }
  // With the view on standard output, the table goes with the messages.
  std::ostream& report =
      fit.output == QLatin1String("-") ? console.err : console.out;
  PrintTable(points, residuals, report);
  const std::size_t beyond =
      ReportSuspects(points, residuals, fit.max_error, console);
  if (beyond > 0) {
    throw CommandError({}, "fit: " + std::to_string(beyond) +
                               (beyond == 1 ? " point lies" : " points lie") +
                               " beyond --max-error; nothing written");
  }

  const std::array<QString, 6> values = {
      fit.name.value_or(QFileInfo(fit.picture).completeBaseName()),
      QString(),
      MapViewNumberText(fit_x.span),
      MapViewNumberText(fit_y.span),
      MapViewNumberText(fit_x.offset),
      MapViewNumberText(fit_y.offset)};
  WriteView(MapViewDocument(values, fit.output, fit.picture), fit.output,
            console);
  if (fit.output == QLatin1String("-")) {
    if (!IsOut(console)) return kExitFailed;
  } else {
    console.written.push_back(fit.output.toStdString());
  }
  report << "wrote "
         << (fit.output == QLatin1String("-") ? std::string("standard output")
                                              : fit.output.toStdString())
         << ": world width " << values[2].toStdString() << ", world height "
         << values[3].toStdString() << ", X offset " << values[4].toStdString()
         << ", Y offset " << values[5].toStdString() << '\n';
  return kExitOk;
}

}  // namespace maptool
