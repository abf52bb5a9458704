/*
 * Parses the fit command's --point and --spawn values. Both split at the first '=' and read a
 * comma-separated pair of finite numbers with ReadPair. A pixel position beyond the int range is
 * refused. Any failure becomes a UsageError that quotes the value and shows the form expected.
 */
#include "maptool/cli/numbers/point_text.h"

#include <QStringView>
#include <cmath>
#include <optional>
#include <utility>

#include "maptool/cli/io/console.h"
#include "toolkit/core/sheets/sheet_numbers.h"

namespace maptool {
namespace {

// "A,B" as two finite numbers.
std::optional<std::pair<double, double>> ReadPair(QStringView text) {
  // The pair splits at the first comma; a value with no comma is no pair.
  const qsizetype comma = text.indexOf(u',');
  if (comma < 0) return std::nullopt;
  const std::optional<double> a = toolkit::ReadNumber(text.left(comma));
  const std::optional<double> b = toolkit::ReadNumber(text.mid(comma + 1));
  // NaN and infinities are refused here even if ReadNumber reads them.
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
  // Both halves are parsed before equals is checked, so this test is what rejects a value that has
  // no '='.
  if (equals < 0 || !position || !world) {
    throw UsageError("fit: --point \"" + text.toStdString() +
                     "\" is not PX,PY=X,Y (the picture position in pixels, "
                     "then the world coordinates, with \".\" as the decimal "
                     "point, as in 120.5,80=1500,-230)");
  }
  // The range check runs after parsing, so an out-of-range position gets its own message rather
  // than the format message.
  RequirePixelPosition("--point", text, *position);
  // A number of 3 gives the label "point 3".
  return {"point " + std::to_string(number), position->first, position->second,
          world->first, world->second};
}

SpawnPosition ReadSpawn(const QString& text) {
  const qsizetype equals = text.indexOf(u'=');
  const std::optional<std::int64_t> index =
      toolkit::ReadIndex(QStringView(text).left(equals));
  const auto position = ReadPair(QStringView(text).mid(equals + 1));
  if (equals < 0 || !index || !position) {
    throw UsageError("fit: --spawn \"" + text.toStdString() +
                     "\" is not K=PX,PY (a spawn index, then its picture "
                     "position in pixels, as in 3=120.5,80)");
  }
  RequirePixelPosition("--spawn", text, *position);
  // The index is kept as read; nothing here compares it with the map's spawns.
  return {*index, position->first, position->second};
}

}  // namespace maptool
