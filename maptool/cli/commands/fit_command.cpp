// maptool fit PICTURE --output VIEW.mvf [--name TEXT] [--point PX,PY=X,Y]...
//   [--points PINS.csv] [--map MAP --spawn K=PX,PY...] [--max-error PIXELS]
// maptool fit PICTURE --world WORLD_FILE --output VIEW.mvf [--name TEXT]

#include <QFileInfo>
#include <QSize>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "coord_finder/map_view/georeferencer_points.h"
#include "coord_finder/map_view/pins_file.h"
#include "coord_finder/map_view/view_document.h"
#include "coord_finder/map_view/view_fit.h"
#include "coord_finder/map_view/world_file.h"
#include "maptool/cli/commands/commands.h"
#include "maptool/cli/commands/fit_arguments.h"
#include "maptool/cli/commands/fit_residuals.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/io/sheet_errors.h"
#include "maptool/cli/io/small_output.h"
#include "maptool/cli/io/view_problems.h"
#include "toolkit/core/platform/platform.h"
#include "toolkit/core/read_file.h"

namespace maptool {
namespace {

using coord_finder::MapViewDocument;
using coord_finder::MapViewNumberText;
using coord_finder::ViewFitProblem;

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

// The points of a points file piped in, read to its end as a sheet is.
std::vector<coord_finder::PinRow> ReadPointsFromStandardInput(
    std::vector<coord_finder::PinsFileError>& row_errors) {
  const toolkit::FileContents contents = toolkit::ReadToEnd(
      toolkit::platform::kStandardInput, coord_finder::kPinsReadLimit);
  if (!contents.ok()) {
    throw coord_finder::PinsFileError(0, 0, {}, contents.failure.toStdString());
  }
  return coord_finder::ReadPointsText(contents.View(), &row_errors);
}

// "column N (NAME): " where a pins file's error concerns a cell, as the
// coordinate finder names it.
std::string ColumnOf(const coord_finder::PinsFileError& e) {
  const std::string column = e.Column();
  return column.empty() ? column : column + ": ";
}

// The pins of a pins file, or the enabled points of a georeferencer's
// points file, each labelled "pin N" by its row, or by the spawn it was
// taken from. Every bad row of a pins file is named, as apply names a
// sheet's, and then nothing is written.
void AddPinsFile(const QString& path, std::vector<ControlPoint>& points,
                 Console& console) {
  std::vector<coord_finder::PinRow> rows;
  std::vector<coord_finder::PinsFileError> row_errors;
  try {
    rows = IsStandardStream(path)
               ? ReadPointsFromStandardInput(row_errors)
               : coord_finder::ReadPointsFile(path, &row_errors);
  } catch (const coord_finder::PinsFileError& e) {
    throw CommandError(InputName(path), e.line(), ColumnOf(e) + e.what());
  }
  if (!row_errors.empty()) {
    SheetErrors errors(InputName(path), "the pins file");
    for (const coord_finder::PinsFileError& e : row_errors) {
      errors.Add(e.line(), ColumnOf(e) + e.what());
    }
    errors.Fail(console);
  }
  std::size_t number = 0;
  for (const coord_finder::PinRow& row : rows) {
    const coord_finder::Pin& pin = row.pin;
    const std::string label = pin.spawn ? "spawn " + std::to_string(*pin.spawn)
                                        : "pin " + std::to_string(++number);
    points.push_back({label, pin.pixel.x(), pin.pixel.y(), pin.x, pin.y});
  }
}

// Why the points fix no view, in maptool's words: what to give where they
// are too few, and the coordinate finder's own reason where the numbers
// they fix are unusable.
std::string ProblemText(const coord_finder::ViewFitProblem& problem,
                        const std::vector<ControlPoint>& points) {
  const bool vertical = problem.vertical;
  const std::string axis = vertical ? "Y" : "X";
  const std::string position = vertical ? "PY" : "PX";
  const std::string span = vertical ? "world height" : "world width";
  switch (problem.kind) {
    case ViewFitProblem::Kind::kFewerThanTwoPositions:
      return "fit: every point lies at the same " + position +
             "; give two or more at different " + position + " positions";
    case ViewFitProblem::Kind::kNoWorldSpread:
      return "fit: every point has world " + axis + " " +
             NumberText(vertical ? points.front().y : points.front().x)
                 .toStdString() +
             ", so the " + span +
             " would be 0, which the coordinate finder refuses";
    case ViewFitProblem::Kind::kUnusable:
      break;
  }
  return "fit: the points give " + problem.reason.toStdString() +
         "; check the points";
}

// The view `points` fix on a picture of `size`; throws, having named every
// other problem first, when they fix none the coordinate finder can use.
std::pair<AxisFit, AxisFit> Fit(const std::vector<ControlPoint>& points,
                                QSize size, Console& console) {
  std::vector<coord_finder::Pin> pins;
  pins.reserve(points.size());
  for (const ControlPoint& point : points) {
    pins.push_back({{point.px, point.py}, point.x, point.y, {}});
  }
  const coord_finder::ViewFit fit = coord_finder::FitView(pins, size);
  if (fit.usable()) return {*fit.x, *fit.y};
  for (std::size_t i = 0; i + 1 < fit.problems.size(); ++i) {
    PrintError(console.err, {}, ProblemText(fit.problems[i], points));
  }
  throw CommandError({}, ProblemText(fit.problems.back(), points));
}

// The view the world file `path` gives a picture of `size`.
std::pair<AxisFit, AxisFit> WorldFileView(const QString& path, QSize size) {
  coord_finder::WorldFile world;
  try {
    if (IsStandardStream(path)) {
      const toolkit::FileContents contents = toolkit::ReadToEnd(
          toolkit::platform::kStandardInput, coord_finder::kWorldFileReadLimit);
      if (!contents.ok()) {
        throw CommandError(InputName(path),
                           "cannot read: " + contents.failure.toStdString());
      }
      world = coord_finder::ReadWorldFileText(contents.View());
    } else {
      world = coord_finder::ReadWorldFile(path);
    }
  } catch (const coord_finder::WorldFileError& e) {
    throw CommandError(InputName(path), e.line(), e.what());
  }
  const coord_finder::ViewFit view = coord_finder::ViewOfWorldFile(world, size);
  if (!view.usable()) {
    throw CommandError(
        InputName(path),
        "the world file gives " + view.problems.front().reason.toStdString());
  }
  return {*view.x, *view.y};
}

// The view the points give, with their table; throws where they give none
// or a point lies beyond --max-error.
std::pair<AxisFit, AxisFit> PointsView(const FitArguments& fit, QSize picture,
                                       std::ostream& report, Console& console) {
  std::vector<ControlPoint> points = fit.points;
  if (fit.points_file) AddPinsFile(*fit.points_file, points, console);
  if (!fit.spawns.empty()) AddSpawnPoints(fit, points);
  ReportFarOutside(points, picture, console);

  const auto [fit_x, fit_y] = Fit(points, picture, console);
  std::vector<Residual> residuals;
  for (const ControlPoint& point : points) {
    residuals.push_back(ResidualOf(point, fit_x, fit_y, picture));
  }
  PrintTable(points, residuals, report);
  const std::size_t beyond =
      ReportSuspects(points, residuals, fit.max_error, console);
  if (beyond > 0) {
    throw CommandError({}, "fit: " + std::to_string(beyond) +
                               (beyond == 1 ? " point lies" : " points lie") +
                               " beyond --max-error; nothing written");
  }
  return {fit_x, fit_y};
}

}  // namespace

int RunFit(const QStringList& arguments, Console& console) {
  const FitArguments fit = ParseFit(arguments);
  // Read whole: a picture cut off is no picture to fit a view to.
  const QSize picture = ReadPicture(fit.picture).size();
  // With the view on standard output, the table goes with the messages.
  std::ostream& report =
      fit.output == QLatin1String("-") ? console.err : console.out;
  const auto [fit_x, fit_y] = fit.world_file
                                  ? WorldFileView(*fit.world_file, picture)
                                  : PointsView(fit, picture, report, console);

  const std::array<QString, 6> values = {
      fit.name.value_or(IsStandardStream(fit.picture)
                            ? QStringLiteral("map view")
                            : QFileInfo(fit.picture).completeBaseName()),
      QString(),
      MapViewNumberText(fit_x.span),
      MapViewNumberText(fit_y.span),
      MapViewNumberText(fit_x.offset),
      MapViewNumberText(fit_y.offset)};
  // A picture piped in has no name for the view to give.
  WriteSmallOutput(
      MapViewDocument(values, fit.output,
                      IsStandardStream(fit.picture) ? QString() : fit.picture),
      fit.output, console);
  if (fit.output == QLatin1String("-")) {
    if (!IsOut(console)) return kExitFailed;
  } else {
    console.written.push_back(fit.output.toStdString());
  }
  report << "wrote "
         << (fit.output == QLatin1String("-")
                 ? std::string("standard output")
                 : EscapedControls(fit.output.toStdString()))
         << ": world width " << values[2].toStdString() << ", world height "
         << values[3].toStdString() << ", X offset " << values[4].toStdString()
         << ", Y offset " << values[5].toStdString() << '\n';
  if (IsStandardStream(fit.picture)) {
    PrintError(console.err, OutputName(fit.output),
               "names no picture, since the picture came from standard "
               "input; write its file name into the view's <picture>");
  }
  return kExitOk;
}

}  // namespace maptool
