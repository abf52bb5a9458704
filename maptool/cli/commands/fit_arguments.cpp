#include "maptool/cli/commands/fit_arguments.h"

#include <QCommandLineParser>
#include <QStringView>
#include <cmath>
#include <utility>

#include "maptool/cli/io/console.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/numbers/numbers.h"
#include "maptool/cli/program/arguments.h"

namespace maptool {
namespace {

// "A,B" as two finite numbers.
std::optional<std::pair<double, double>> ReadPair(QStringView text) {
  const qsizetype comma = text.indexOf(u',');
  if (comma < 0) return std::nullopt;
  const std::optional<double> a = ReadNumber(text.left(comma));
  const std::optional<double> b = ReadNumber(text.mid(comma + 1));
  if (!a || !b || !std::isfinite(*a) || !std::isfinite(*b)) {
    return std::nullopt;
  }
  return std::pair{*a, *b};
}

// A picture's pixels are counted in ints; a position further off than that
// is a slip, and squared in the fit it would overflow into a span of 0.
constexpr double kFarthestPixel = 2147483647;

void RequirePixelPosition(const char* option, const QString& text,
                          std::pair<double, double> position) {
  if (std::abs(position.first) <= kFarthestPixel &&
      std::abs(position.second) <= kFarthestPixel) {
    return;
  }
  throw UsageError(std::string("fit: ") + option + " \"" + text.toStdString() +
                   "\" lies beyond any picture: a position is in pixels "
                   "from its top-left corner, 2147483647 at most either way");
}

}  // namespace

ControlPoint ReadPoint(const QString& text, std::size_t number) {
  const qsizetype equals = text.indexOf(u'=');
  const auto position = ReadPair(QStringView(text).left(equals));
  const auto world = ReadPair(QStringView(text).mid(equals + 1));
  if (equals < 0 || !position || !world) {
    throw UsageError("fit: --point \"" + text.toStdString() +
                     "\" is not PX,PY=X,Y (the picture position in pixels, "
                     "then the world coordinates, with \".\" as the decimal "
                     "point, as in 120.5,80=1500,-230)");
  }
  RequirePixelPosition("--point", text, *position);
  return {"point " + std::to_string(number), position->first, position->second,
          world->first, world->second};
}

SpawnPosition ReadSpawn(const QString& text) {
  const qsizetype equals = text.indexOf(u'=');
  const std::optional<std::int64_t> index =
      ReadIndex(QStringView(text).left(equals));
  const auto position = ReadPair(QStringView(text).mid(equals + 1));
  if (equals < 0 || !index || !position) {
    throw UsageError("fit: --spawn \"" + text.toStdString() +
                     "\" is not K=PX,PY (a spawn index, then its picture "
                     "position in pixels, as in 3=120.5,80)");
  }
  RequirePixelPosition("--spawn", text, *position);
  return {*index, position->first, position->second};
}

FitArguments ParseFit(const QStringList& arguments) {
  const QString command = QStringLiteral("fit");
  QCommandLineParser parser;
  for (const char* name :
       {"output", "name", "point", "map", "spawn", "max-error"}) {
    parser.addOption(ValueOption(QLatin1String(name), QStringLiteral("value")));
  }
  const QStringList files = ParseCommand(parser, command, arguments, 1, 1);
  FitArguments fit;
  fit.picture = files.front();
  fit.output = RequiredValue(parser, QStringLiteral("output"));
  if (parser.isSet(QStringLiteral("name"))) {
    fit.name = parser.value(QStringLiteral("name"));
  }
  for (const QString& point : parser.values(QStringLiteral("point"))) {
    fit.points.push_back(ReadPoint(point, fit.points.size() + 1));
  }
  for (const QString& spawn : parser.values(QStringLiteral("spawn"))) {
    fit.spawns.push_back(ReadSpawn(spawn));
  }
  if (parser.isSet(QStringLiteral("map")) != !fit.spawns.empty()) {
    throw UsageError(fit.spawns.empty()
                         ? "fit: --map is given without any --spawn"
                         : "fit: --spawn needs --map MAP, the map whose "
                           "spawns it names");
  }
  fit.map = parser.value(QStringLiteral("map"));
  if (fit.points.empty() && fit.spawns.empty()) {
    throw UsageError(
        "fit: give control points, with --point PX,PY=X,Y or --map MAP "
        "--spawn K=PX,PY (two or more)");
  }
  if (parser.isSet(QStringLiteral("max-error"))) {
    const QString text = parser.value(QStringLiteral("max-error"));
    const double pixels =
        NumberArgument(QStringLiteral("fit: --max-error"), text);
    if (!(pixels >= 0) || !std::isfinite(pixels)) {
      throw UsageError("fit: --max-error \"" + text.toStdString() +
                       "\" is not a number of pixels from 0 up");
    }
    fit.max_error = pixels;
  }
  if (fit.output != QLatin1String("-") && IsSameFile(fit.output, fit.picture)) {
    throw UsageError(
        "fit: the map view would be written over its own "
        "picture, " +
        fit.picture.toStdString());
  }
  if (fit.output != QLatin1String("-") && !fit.map.isEmpty() &&
      IsSameFile(fit.output, fit.map)) {
    throw UsageError("fit: the map view would be written over the map, " +
                     fit.map.toStdString());
  }
  return fit;
}

}  // namespace maptool
