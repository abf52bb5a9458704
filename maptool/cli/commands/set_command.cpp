// maptool set MAP (--from N --to M | --spawns LIST) [--x X | --dx D]
//   [--y Y | --dy D] [--z Z | --dz D] [--output FILE] [--format FORMAT]

#include <QCommandLineParser>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "maptool/cli/commands/commands.h"
#include "maptool/cli/commands/coordinate_edits.h"
#include "maptool/cli/commands/spawn_list.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/numbers/numbers.h"
#include "maptool/cli/program/arguments.h"
#include "toolkit/core/sheets/sheet_numbers.h"

namespace maptool {
namespace {

// One axis given on the command line: its text and the number read from it,
// a value to store or, with --dx and its like, one to add to the stored one.
struct AxisValue {
  QString text;
  double value = 0;
  bool is_offset = false;
};

struct SetArguments {
  QString map;
  QString target;  // the map itself, or --output
  QString from;
  QString to;
  std::optional<QString> spawns;  // --spawns, in place of --from and --to
  std::array<std::optional<AxisValue>, 3> values;
  ListFormat format = ListFormat::kText;
};

SetArguments ParseSet(const QStringList& arguments) {
  const QString command = QStringLiteral("set");
  QCommandLineParser parser;
  for (const char* name : {"from", "to", "spawns", "x", "y", "z", "dx", "dy",
                           "dz", "output", "format"}) {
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
  if (parser.isSet(QStringLiteral("spawns"))) {
    if (parser.isSet(QStringLiteral("from")) ||
        parser.isSet(QStringLiteral("to"))) {
      throw UsageError("set: give --spawns or --from and --to, not both");
    }
    set.spawns = parser.value(QStringLiteral("spawns"));
  } else {
    set.from = RequiredValue(parser, QStringLiteral("from"));
    set.to = RequiredValue(parser, QStringLiteral("to"));
  }
  bool any = false;
  for (std::size_t axis = 0; axis < kAxes.size(); ++axis) {
    const QString name = QLatin1String(kAxes[axis]);
    const QString offset = "d" + name;
    if (parser.isSet(name) && parser.isSet(offset)) {
      throw UsageError("set: give --" + name.toStdString() + " or --" +
                       offset.toStdString() + ", not both");
    }
    for (const QString& option : {name, offset}) {
      if (!parser.isSet(option)) continue;
      const QString text = parser.value(option);
      set.values[axis] = AxisValue{
          text, NumberArgument("set: --" + option, text), option == offset};
      any = true;
    }
  }
  if (!any) {
    throw UsageError(
        "set: give at least one of --x, --y and --z, or --dx, --dy and --dz");
  }
  return set;
}

// A range end: a spawn index, a fraction rounded to the nearest whole
// number and a half to the even one, as the window rounds its range boxes.
std::int64_t RangeEnd(const QString& option, const QString& text,
                      const tarnwell::SpawnTable& table, const QString& map) {
  const std::optional<double> value = toolkit::ReadNumber(text);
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

// The spawns to edit: --spawns, or --from to --to counting up or down.
std::vector<std::size_t> EditedSpawns(const SetArguments& set,
                                      const tarnwell::SpawnTable& table) {
  if (set.spawns) return ReadSpawnList(*set.spawns, table.SpawnCount, set.map);
  const std::int64_t last =
      RangeEnd(QStringLiteral("to"), set.to, table, set.map);
  const std::int64_t first =
      RangeEnd(QStringLiteral("from"), set.from, table, set.map);
  const std::int64_t step = first > last ? -1 : 1;
  std::vector<std::size_t> spawns;
  for (std::int64_t k = first;; k += step) {
    spawns.push_back(static_cast<std::size_t>(k));
    if (k == last) break;
  }
  return spawns;
}

}  // namespace

int RunSet(const QStringList& arguments, Console& console) {
  const SetArguments set = ParseSet(arguments);
  tarnwell::SpawnTable table = ReadMap(set.map);
  CoordinateEdits edits(table);
  for (const std::size_t k : EditedSpawns(set, table)) {
    for (std::size_t axis = 0; axis < kAxes.size(); ++axis) {
      const std::optional<AxisValue>& given = set.values[axis];
      if (!given) continue;
      // An offset is added to the value as stored, and the sum then stored
      // as a typed value would be.
      const double value =
          given->is_offset
              ? Coordinate(table.LoadedSpawns[k], axis) + given->value
              : given->value;
      const QString text = given->is_offset ? NumberText(value) : given->text;
      const std::string refused = edits.Set(k, axis, text, value);
      if (!refused.empty()) {
        throw CommandError(
            InputName(set.map),
            "spawn " + std::to_string(k) + " " + kAxes[axis] + ": " + refused);
      }
    }
  }
  return WriteEdits(table, edits, set.map, set.target, set.format, console);
}

}  // namespace maptool
