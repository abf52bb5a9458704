// maptool diff A B

#include <QCommandLineParser>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "maptool/cli/commands/commands.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/numbers/change_report.h"
#include "maptool/cli/program/arguments.h"

namespace maptool {
namespace {

// Gives the coordinate as NumberText prints it, followed by that axis's stored hex digits in
// parentheses. Showing the bytes lets two values that print alike but are stored differently be
// told apart.
std::string ValueWithBytes(const tarnwell::SpawnTable& table, std::size_t k,
                           std::size_t axis) {
  return NumberText(Coordinate(table.Spawns[k], axis)).toStdString() + " (" +
         StoredHex(table, k)[axis] + ")";
}

// Joins all three axes with ", ". Used for a spawn that exists in only one of the maps.
std::string AllValues(const tarnwell::SpawnTable& table, std::size_t k) {
  std::string values;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (axis > 0) values += ", ";
    values += std::string(kAxes[axis]) + " " + ValueWithBytes(table, k, axis);
  }
  return values;
}

// "spawn k: x A-value (bytes) | B-value (bytes), ..." for the axes whose
// bytes differ; false when none does.
bool PrintDifference(const tarnwell::SpawnTable& a,
                     const tarnwell::SpawnTable& b, std::size_t k,
                     std::ostream& out) {
  const auto a_bytes = StoredBytes(a, k);
  const auto b_bytes = StoredBytes(b, k);
  // Compares the whole twelve-byte record first, so an unchanged spawn prints nothing at all.
  if (a_bytes == b_bytes) return false;
  out << "spawn " << k << ": ";
  bool is_first = true;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    // Each axis takes four bytes at offset 4 × axis: x at 0–3, y at 4–7, z at 8–11.
    const auto from = static_cast<std::ptrdiff_t>(4 * axis);
    if (std::equal(a_bytes.begin() + from, a_bytes.begin() + from + 4,
                   b_bytes.begin() + from)) {
      continue;
    }
    out << (is_first ? "" : ", ") << kAxes[axis] << ' '
        << ValueWithBytes(a, k, axis) << " | " << ValueWithBytes(b, k, axis);
    is_first = false;
  }
  out << '\n';
  return true;
}

// The differing coordinates as rows, for --format csv and json: both
// values where both maps have the spawn, one side alone where only one has.
std::vector<CoordinateChange> Differences(const tarnwell::SpawnTable& a,
                                          const tarnwell::SpawnTable& b) {
  std::vector<CoordinateChange> rows;
  // Walks up to the longer table. In a row for a spawn that only one map has, the other side's
  // value and hex stay empty.
  const std::size_t count = std::max(a.Spawns.size(), b.Spawns.size());
  for (std::size_t k = 0; k < count; ++k) {
    const bool in_a = k < a.Spawns.size();
    const bool in_b = k < b.Spawns.size();
    for (std::size_t axis = 0; axis < 3; ++axis) {
      CoordinateChange row{k, axis, {}, {}, {}, {}};
      if (in_a) {
        row.old_value = Coordinate(a.Spawns[k], axis);
        row.old_hex = StoredHex(a, k)[axis];
      }
      if (in_b) {
        row.new_value = Coordinate(b.Spawns[k], axis);
        row.new_hex = StoredHex(b, k)[axis];
      }
      // Rows are kept by stored hex rather than by value. This means 0 and -0, or two NaNs with
      // different bytes, count as a difference.
      if (row.old_hex != row.new_hex) rows.push_back(std::move(row));
    }
  }
  return rows;
}

}  // namespace

int RunDiff(const QStringList& arguments, Console& console) {
  QCommandLineParser parser;
  parser.addOption(
      ValueOption(QStringLiteral("format"), QStringLiteral("format")));
  // Takes exactly two file arguments.
  const QStringList files =
      ParseCommand(parser, QStringLiteral("diff"), arguments, 2, 2);
  const ListFormat format = FormatValue(parser);
  // Both files could be "-", but standard input can be read only once.
  RequireStandardInputOnce(files);
  const tarnwell::SpawnTable a = ReadMap(files.at(0));
  const tarnwell::SpawnTable b = ReadMap(files.at(1));
  if (format != ListFormat::kText) {
    const std::vector<CoordinateChange> rows = Differences(a, b);
    if (format == ListFormat::kCsv) {
      WriteChangesCsv(rows, console.out);
    } else {
      WriteChangesJson(rows, console.out);
    }
    // csv and json output fail as soon as any row or the spawn counts differ, just as the text
    // output does.
    return rows.empty() && a.SpawnCount == b.SpawnCount ? kExitOk : kExitFailed;
  }
  const std::string a_name = InputName(files.at(0)).toStdString();
  const std::string b_name = InputName(files.at(1)).toStdString();

  bool differs = false;
  if (a.SpawnCount != b.SpawnCount) {
    console.out << a_name << " has " << a.SpawnCount << " spawns, " << b_name
                << " has " << b.SpawnCount << '\n';
    differs = true;
  }
  const std::size_t common = std::min(a.Spawns.size(), b.Spawns.size());
  for (std::size_t k = 0; k < common; ++k) {
    // PrintDifference is called before the ||, so every differing spawn still prints its line
    // after the first difference has set differs.
    differs = PrintDifference(a, b, k, console.out) || differs;
  }
  // Spawns past the shorter table are listed whole, first those only in A and then those only in
  // B.
  for (std::size_t k = common; k < a.Spawns.size(); ++k) {
    console.out << "spawn " << k << ": only in " << a_name << ": "
                << AllValues(a, k) << '\n';
  }
  for (std::size_t k = common; k < b.Spawns.size(); ++k) {
    console.out << "spawn " << k << ": only in " << b_name << ": "
                << AllValues(b, k) << '\n';
  }
  return differs ? kExitFailed : kExitOk;
}

}  // namespace maptool
