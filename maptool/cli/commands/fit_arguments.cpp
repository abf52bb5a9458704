/*
 * Parses the options after "fit" into a FitArguments without opening any file. It also checks how
 * the options combine: --map and --spawn must come together, --world excludes every option that
 * gives points, and without --world at least one source of points is required. --max-error must be
 * a finite number from 0 up, at most one input may be standard input, and the output may not name
 * any input. Each refusal is thrown as a UsageError that names the option at fault.
 */
#include "maptool/cli/commands/fit_arguments.h"

#include <QCommandLineParser>
#include <cmath>
#include <string>

#include "maptool/cli/io/console.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/numbers/numbers.h"
#include "maptool/cli/program/arguments.h"

namespace maptool {

FitArguments ParseFit(const QStringList& arguments) {
  const QString command = QStringLiteral("fit");
  QCommandLineParser parser;
  // Every option here takes a value, so a bare flag such as "--world" with nothing after it is a
  // usage error in the parser and never reaches the checks below.
  for (const char* name : {"output", "name", "point", "points", "map", "spawn",
                           "max-error", "world"}) {
    parser.addOption(ValueOption(QLatin1String(name), QStringLiteral("value")));
  }
  const QStringList files =
      ParseCommand(parser, command, arguments, 1, 1,
                   {QStringLiteral("output"), QStringLiteral("map"),
                    QStringLiteral("points"), QStringLiteral("world")},
                   {QStringLiteral("point"), QStringLiteral("spawn")});
  FitArguments fit;
  fit.picture = files.front();
  fit.output = RequiredValue(parser, QStringLiteral("output"));
  if (parser.isSet(QStringLiteral("name"))) {
    fit.name = parser.value(QStringLiteral("name"));
  }
  for (const QString& point : parser.values(QStringLiteral("point"))) {
    // ReadPoint gets the 1-based position of this --point among those given, so the third --point
    // is read as number 3.
    fit.points.push_back(ReadPoint(point, fit.points.size() + 1));
  }
  if (parser.isSet(QStringLiteral("points"))) {
    fit.points_file = parser.value(QStringLiteral("points"));
  }
  for (const QString& spawn : parser.values(QStringLiteral("spawn"))) {
    fit.spawns.push_back(ReadSpawn(spawn));
  }
  // The two sides must agree: --map without a --spawn, or a --spawn without --map, is refused, and
  // the message names whichever half is missing.
  if (parser.isSet(QStringLiteral("map")) != !fit.spawns.empty()) {
    throw UsageError(fit.spawns.empty()
                         ? "fit: --map is given without any --spawn"
                         : "fit: --spawn needs --map MAP, the map whose "
                           "spawns it names");
  }
  // When --map is not given, this is the empty string that QCommandLineParser returns for an unset
  // option.
  fit.map = parser.value(QStringLiteral("map"));
  if (parser.isSet(QStringLiteral("world"))) {
    // The world file is the view: there is nothing to fit or weigh.
    for (const char* option : {"point", "points", "spawn", "max-error"}) {
      if (parser.isSet(QLatin1String(option))) {
        throw UsageError(std::string("fit: --world gives the view itself; "
                                     "give it without --") +
                         option);
      }
    }
    fit.world_file = parser.value(QStringLiteral("world"));
  } else if (fit.points.empty() && fit.spawns.empty() && !fit.points_file) {
    throw UsageError(
        "fit: give control points, with --point PX,PY=X,Y, --points FILE or "
        "--map MAP --spawn K=PX,PY (two or more), or a world file with "
        "--world FILE");
  }
  if (parser.isSet(QStringLiteral("max-error"))) {
    const QString text = parser.value(QStringLiteral("max-error"));
    const double pixels =
        NumberArgument(QStringLiteral("fit: --max-error"), text);
    // The negated comparison also catches NaN, and isfinite catches the infinities. So "-1", "nan"
    // and "inf" are refused, while "0" is taken.
    if (!(pixels >= 0) || !std::isfinite(pixels)) {
      throw UsageError("fit: --max-error \"" + text.toStdString() +
                       "\" is not a number of pixels from 0 up");
    }
    fit.max_error = pixels;
  }
  // Inputs that are absent are passed as empty strings, so the check only concerns the ones
  // actually given.
  RequireStandardInputOnce({fit.picture, fit.map,
                            fit.points_file.value_or(QString()),
                            fit.world_file.value_or(QString())});
  // The view may not be written over the picture, the map, the pins or the world file, and each is
  // labelled for the error message.
  RefuseWritingOver({{fit.output, "the map view"}},
                    {{fit.picture, "its own picture"},
                     {fit.map, "the map"},
                     {fit.points_file.value_or(QString()), "the pins"},
                     {fit.world_file.value_or(QString()), "the world file"}});
  return fit;
}

}  // namespace maptool
