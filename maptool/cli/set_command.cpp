// maptool set MAP --from N --to M [--x X] [--y Y] [--z Z] [--output FILE]

#include <QCommandLineParser>
#include <QLocale>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "maptool/cli/arguments.h"
#include "maptool/cli/commands.h"
#include "maptool/cli/console_dialogs.h"
#include "maptool/cli/map_input.h"
#include "spawn_editor/floats/hex_to_float.h"
#include "spawn_editor/map_file/map_writer.h"
#include "spawn_editor/range_edit/range_edit.h"
#include "spawn_editor/shared_texts.h"
#include "toolkit/core/conversions.h"
#include "toolkit/runtime_error.h"

namespace maptool {
namespace {

// The set command's arguments as given; --from and --to stay text here and are parsed by the range
// change itself.
struct SetArguments {
  QString map;
  QString target;  // the map itself, or --output
  QString from;
  QString to;
  // One optional text per axis; an axis left without a value keeps its stored values.
  tarnwell::RangeValues values;
};

SetArguments ParseSet(const QStringList& arguments) {
  const QString command = QStringLiteral("set");
  QCommandLineParser parser;
  // Every option takes a value; ParseCommand treats an option given without its value as a usage
  // error.
  for (const char* name : {"from", "to", "x", "y", "z", "output"}) {
    parser.addOption(ValueOption(QLatin1String(name), QStringLiteral("value")));
  }
  // Exactly one positional argument: the map.
  const QStringList files = ParseCommand(parser, command, arguments, 1, 1);
  SetArguments set;
  set.map = files.front();
  // Without --output the map is written over itself.
  set.target = parser.isSet(QStringLiteral("output"))
                   ? RequiredValue(parser, QStringLiteral("output"), command)
                   : set.map;
  set.from = RequiredValue(parser, QStringLiteral("from"), command);
  set.to = RequiredValue(parser, QStringLiteral("to"), command);
  const auto axis = [&parser](const char* name) -> std::optional<QString> {
    if (!parser.isSet(QLatin1String(name))) return std::nullopt;
    return parser.value(QLatin1String(name));
  };
  set.values = {axis("x"), axis("y"), axis("z")};
  // Giving no axis would change nothing, so it is refused before the map is read.
  if (!set.values.x && !set.values.y && !set.values.z) {
    throw UsageError("set: give at least one of --x, --y and --z");
  }
  return set;
}

// Which text the range change could not take, for the line after the
// window's own message.
std::string WhatIsNoNumber(const SetArguments& set) {
  // --to is tried before --from, and the axes after both; only the first bad text is named.
  // Example: --from 40000 --to 5 gives " (--from \"40000\" is not a whole number from -32768 to
  // 32767)". When every text passes, the result is an empty string.
  const QLocale c = QLocale::c();
  for (const auto& [name, text] :
       {std::pair{"to", set.to}, std::pair{"from", set.from}}) {
    try {
      toolkit::TextToInt16(text, c);
    } catch (const toolkit::RuntimeError&) {
      return std::string(" (--") + name + " \"" + text.toStdString() +
             "\" is not a whole number from -32768 to 32767)";
    }
  }
  const std::array<const std::optional<QString>*, 3> values = {
      &set.values.x, &set.values.y, &set.values.z};
  for (std::size_t axis = 0; axis < values.size(); ++axis) {
    const std::optional<QString>& text = *values[axis];
    if (text && !toolkit::IsNumeric(*text, c)) {
      return std::string(" (--") + kAxes[axis] + " \"" + text->toStdString() +
             "\" is not a number)";
    }
  }
  return {};
}

// A subscript error means the range names a spawn the map lacks; with 12 spawns the message ends
// "(the map has 12 spawns, 0 to 11)". Any other runtime error is reported as a usage error,
// followed by the first text that is not a number.
void ChangeSpawns(tarnwell::SpawnTable& table, const SetArguments& set) {
  try {
    tarnwell::ChangeRange(table, set.from, set.to, set.values, QLocale::c());
  } catch (const toolkit::RuntimeError& e) {
    if (e.number() == toolkit::kErrSubscript) {
      throw CommandError(
          set.map, std::string(tarnwell::kBadRange) + " (the map has " +
                       std::to_string(table.SpawnCount) + " spawns, 0 to " +
                       std::to_string(table.SpawnCount - 1) + ")");
    }
    throw UsageError(tarnwell::kUnknownError + WhatIsNoNumber(set), set.map);
  }
}

// One coordinate the edit changed.
struct Changed {
  std::size_t spawn;
  std::size_t axis;
};

// Bits are compared, as the writer does, so that only what it re-encodes
// is listed.
std::vector<Changed> ChangedCoordinates(const tarnwell::SpawnTable& table) {
  // Compares each coordinate's bit pattern in Spawns with the one in LoadedSpawns, so 0 against -0
  // counts as changed and an unchanged NaN does not. Results come in order of spawn, then x, y, z,
  // which PrintChanges needs to group a spawn's changes on one line. LoadedSpawns must have at
  // least as many entries as Spawns.
  std::vector<Changed> changed;
  for (std::size_t k = 0; k < table.Spawns.size(); ++k) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
      if (std::bit_cast<std::uint64_t>(Coordinate(table.Spawns[k], axis)) !=
          std::bit_cast<std::uint64_t>(
              Coordinate(table.LoadedSpawns[k], axis))) {
        changed.push_back({k, axis});
      }
    }
  }
  return changed;
}

// "spawn 3: x 1 -> 2.5, z ..." per spawn, the new values as they read back
// from the bytes written.
void PrintChanges(const tarnwell::SpawnTable& table,
                  const std::vector<Changed>& changed, std::ostream& out) {
  // Example: changes at (3, x), (3, z) and (5, y) print "spawn 3: x ... -> ..., z ... -> ..." and
  // then a separate line for spawn 5.
  for (std::size_t i = 0; i < changed.size(); ++i) {
    const Changed& c = changed[i];
    const bool starts_spawn = i == 0 || changed[i - 1].spawn != c.spawn;
    const bool ends_spawn =
        i + 1 == changed.size() || changed[i + 1].spawn != c.spawn;
    out << (starts_spawn ? "spawn " + std::to_string(c.spawn) + ": " : ", ");
    // The new value is decoded from the coordinate's stored hex rather than taken from Spawns, so
    // it shows what the bytes hold.
    const double stored =
        tarnwell::HexToFloat(StoredHex(table, c.spawn)[c.axis]);
    out << kAxes[c.axis] << ' '
        << NumberText(Coordinate(table.LoadedSpawns[c.spawn], c.axis))
               .toStdString()
        << " -> " << NumberText(stored).toStdString();
    if (ends_spawn) out << '\n';
  }
}

}  // namespace

int RunSet(const QStringList& arguments, Console& console) {
  const SetArguments set = ParseSet(arguments);
  tarnwell::SpawnTable table = ReadMap(set.map);
  ChangeSpawns(table, set);
  // Computed before writing, by comparing the edited table with the values as loaded.
  const std::vector<Changed> changed = ChangedCoordinates(table);

  ConsoleDialogs dialogs(console.err, set.target);
  if (!tarnwell::WriteSpawnTable(table, set.target.toStdString(), dialogs)) {
    // The writer has said why (or its question was answered No); nothing
    // was written.
    if (!dialogs.has_spoken()) {
      // Printed only when the writer said nothing itself, so the reason appears once.
      PrintError(console.err, set.target, "nothing written");
    }
    return kExitFailed;
  }
  PrintChanges(table, changed, console.out);
  // Counts coordinates, not spawns; with no change the line still prints "0 coordinates changed".
  console.out << "wrote " << set.target.toStdString() << ": " << changed.size()
              << (changed.size() == 1 ? " coordinate" : " coordinates")
              << " changed\n";
  return kExitOk;
}

}  // namespace maptool
