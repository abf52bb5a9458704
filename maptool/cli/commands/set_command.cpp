// maptool set MAP --from N --to M [--x X] [--y Y] [--z Z] [--output FILE]

#include <QCommandLineParser>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "maptool/cli/commands/commands.h"
#include "maptool/cli/commands/coordinate_edits.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/numbers/numbers.h"
#include "maptool/cli/program/arguments.h"

namespace maptool {
namespace {

// One axis given on the command line: its text and the number read from it.
struct AxisValue {
  QString text;
  double value = 0;
};

struct SetArguments {
  QString map;
  QString target;  // the map itself, or --output
  QString from;
  QString to;
  std::array<std::optional<AxisValue>, 3> values;
  ListFormat format = ListFormat::kText;
};

SetArguments ParseSet(const QStringList& arguments) {
  const QString command = QStringLiteral("set");
  QCommandLineParser parser;
  for (const char* name : {"from", "to", "x", "y", "z", "output", "format"}) {
    parser.addOption(ValueOption(QLatin1String(name), QStringLiteral("value")));
  }
  const QStringList files = ParseCommand(parser, command, arguments, 1, 1,
                                         {QStringLiteral("output")});
  SetArguments set;
  set.map = files.front();
  if (parser.isSet(QStringLiteral("output"))) {
    set.target = RequiredValue(parser, QStringLiteral("output"));
  } else if (IsStream(set.map)) {
    throw NoPlaceToWrite(set.map);
  } else {
    set.target = set.map;
  }
  set.format = FormatValue(parser);
  set.from = RequiredValue(parser, QStringLiteral("from"));
  set.to = RequiredValue(parser, QStringLiteral("to"));
  bool any = false;
  for (std::size_t axis = 0; axis < kAxes.size(); ++axis) {
    const QString name = QLatin1String(kAxes[axis]);
    if (!parser.isSet(name)) continue;
    const QString text = parser.value(name);
    set.values[axis] = AxisValue{text, NumberArgument("set: --" + name, text)};
    any = true;
  }
  if (!any) throw UsageError("set: give at least one of --x, --y and --z");
  return set;
}

// A range end: a spawn index, a fraction rounded to the nearest whole
// number and a half to the even one, as the window rounds its range boxes.
std::int64_t RangeEnd(const QString& option, const QString& text,
                      const tarnwell::SpawnTable& table, const QString& map) {
  const std::optional<double> value = ReadNumber(text);
  if (!value || !std::isfinite(*value)) {
    throw UsageError("set: --" + option.toStdString() + " \"" +
                     text.toStdString() + "\" is not a spawn index");
  }
  const double index = std::nearbyint(*value);
  if (index < 0 || index >= static_cast<double>(table.SpawnCount)) {
    throw CommandError(InputName(map), NoSuchSpawn(text.toStdString(),
                                                   "--" + option.toStdString(),
                                                   table.SpawnCount));
  }
  return static_cast<std::int64_t>(index);
}

}  // namespace

int RunSet(const QStringList& arguments, Console& console) {
  const SetArguments set = ParseSet(arguments);
  tarnwell::SpawnTable table = ReadMap(set.map);
  const std::int64_t last =
      RangeEnd(QStringLiteral("to"), set.to, table, set.map);
  const std::int64_t first =
      RangeEnd(QStringLiteral("from"), set.from, table, set.map);
  const std::int64_t step = first > last ? -1 : 1;
  CoordinateEdits edits(table);
  for (std::int64_t k = first;; k += step) {
    for (std::size_t axis = 0; axis < kAxes.size(); ++axis) {
      const std::optional<AxisValue>& given = set.values[axis];
      if (!given) continue;
      const std::string refused = edits.Set(static_cast<std::size_t>(k), axis,
                                            given->text, given->value);
      if (!refused.empty()) {
        throw CommandError(
            InputName(set.map),
            "spawn " + std::to_string(k) + " " + kAxes[axis] + ": " + refused);
      }
    }
    if (k == last) break;
  }
  return WriteEdits(table, edits, set.map, set.target, set.format, console);
}

}  // namespace maptool
