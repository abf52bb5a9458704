// maptool apply MAP EDITS.csv [--output FILE] [--dry-run]

#include <QByteArrayView>
#include <QCommandLineParser>
#include <QFileInfo>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "maptool/cli/commands/commands.h"
#include "maptool/cli/commands/coordinate_edits.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/io/sheet_errors.h"
#include "maptool/cli/program/arguments.h"
#include "toolkit/core/platform/platform.h"
#include "toolkit/core/read_file.h"
#include "toolkit/core/sheets/csv_reader.h"
#include "toolkit/core/sheets/sheet_numbers.h"

namespace maptool {
namespace {

// What apply takes from its command line once it is checked: the two inputs, where the result
// goes, and how the changes are reported.
struct ApplyArguments {
  QString map;
  QString edits;
  QString target;  // the map itself, or --output
  bool dry_run = false;
  ListFormat format = ListFormat::kText;
};

// A map that is not a file on disk cannot be written back to.
ApplyArguments ParseApply(const QStringList& arguments) {
  const QString command = QStringLiteral("apply");
  QCommandLineParser parser;
  parser.addOption(
      ValueOption(QStringLiteral("output"), QStringLiteral("file")));
  parser.addOption(QCommandLineOption(QStringLiteral("dry-run")));
  parser.addOption(
      ValueOption(QStringLiteral("format"), QStringLiteral("format")));
  // Exactly two positional arguments are allowed: the map first, then the edits sheet.
  const QStringList files = ParseCommand(parser, command, arguments, 2, 2,
                                         {QStringLiteral("output")});
  // The target is left empty here and decided below; format keeps kText until FormatValue sets it.
  ApplyArguments apply{
      files.at(0), files.at(1), {}, parser.isSet(QStringLiteral("dry-run"))};
  // Standard input can feed only one of the two inputs, so "-" for both is refused.
  if (apply.map == QLatin1String("-") && apply.edits == QLatin1String("-")) {
    throw UsageError(
        "apply: the map and the edits cannot both come from standard input");
  }
  apply.format = FormatValue(parser);
  // --output takes precedence. Without it the map is written over in place, which is refused for a
  // map from a stream unless a dry run writes nothing.
  if (parser.isSet(QStringLiteral("output"))) {
    apply.target = RequiredValue(parser, QStringLiteral("output"));
  } else if (IsStream(apply.map) && !apply.dry_run) {
    throw NoPlaceToWrite(apply.map);
  } else {
    apply.target = apply.map;
  }
  // The sheet is the user's work; a map written over it would lose it.
  RefuseWritingOver({{apply.target, "the map"}}, {{apply.edits, "the edits"}});
  return apply;
}

// A row of a spawn's index and three coordinates takes under 100 bytes, so
// this holds over 600,000 rows, far more spawns than the editor's 16-bit
// range reaches; anything larger is no sheet of spawns, and is refused
// before it fills the memory.
constexpr toolkit::ReadLimit kSheetReadLimit = {qint64{64} << 20,
                                                "a sheet may be"};

// The sheet at `path` ("-": standard input), read to its end.
std::vector<std::uint8_t> ReadEditsFile(const QString& path) {
  // Standard input and files share the one size limit. A read that does not succeed becomes a
  // CommandError carrying contents.failure, so apply stops before the map is read.
  toolkit::FileContents contents =
      IsStandardStream(path)
          ? toolkit::ReadToEnd(toolkit::platform::kStandardInput,
                               kSheetReadLimit)
          : toolkit::ReadToEnd(path, kSheetReadLimit);
  if (!contents.ok()) {
    throw CommandError(InputName(path),
                       contents.failure.toStdString() + "; nothing written");
  }
  return std::move(contents.bytes);
}

// Where each column that apply uses stands in a row; -1 when absent.
struct Columns {
  int index = -1;
  // The x, y and z columns in that order, matching kNames[1] to kNames[3] and the axis numbers
  // that Set takes.
  std::array<int, 3> axes = {-1, -1, -1};
};

// Matches header cells to index, x, y and z, ignoring case and surrounding spaces. A name given
// twice is noted and the later column is kept. Problems are collected in errors rather than
// thrown, so every header fault is reported together.
Columns FindColumns(const toolkit::CsvRow& header, SheetErrors& errors) {
  static const std::array<QString, 4> kNames = {
      QStringLiteral("index"), QStringLiteral("x"), QStringLiteral("y"),
      QStringLiteral("z")};
  std::array<int, 4> found = {-1, -1, -1, -1};
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    const QString name = header.cells[c].trimmed();
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      if (name.compare(kNames[i], Qt::CaseInsensitive) != 0) continue;
      if (found[i] >= 0) {
        errors.Add(header.line, kNames[i], "appears twice in the header");
      }
      found[i] = static_cast<int>(c);
    }
  }
  if (found[0] < 0) {
    errors.Add(header.line, kNames[0],
               "not in the header, which must name the spawn index (as in "
               "\"index,x,y,z\", what list --format csv writes)");
  }
  // One of x, y or z is enough; a header that names none of them is refused, since it would edit
  // nothing.
  if (found[1] < 0 && found[2] < 0 && found[3] < 0) {
    errors.Add(header.line,
               std::string("the header names none of the columns x, y and z, "
                           "so nothing would change"));
  }
  return {found[0], {found[1], found[2], found[3]}};
}

// Spawn index of a row, or empty after noting why it has none.
std::optional<std::size_t> RowIndex(const toolkit::CsvRow& row,
                                    const Columns& columns,
                                    const QString& index_name,
                                    const tarnwell::SpawnTable& table,
                                    std::unordered_map<std::size_t, int>& seen,
                                    SheetErrors& errors) {
  // HasAllCells has already run, so the row has as many cells as the header and columns.index is
  // in range.
  const QString text = row.cells[columns.index].trimmed();
  const std::optional<std::int64_t> index = toolkit::ReadIndex(text);
  if (!index) {
    errors.Add(row.line, index_name,
               text.isEmpty()
                   ? std::string("empty; every row needs the "
                                 "index of the spawn it edits")
                   : "\"" + text.toStdString() + "\" is not a spawn index");
    return std::nullopt;
  }
  // The sheet's reading tests check that ReadIndex takes digits alone, so only the upper bound is
  // tested here: with 10 spawns, index 10 is refused.
  if (*index >= static_cast<std::int64_t>(table.SpawnCount)) {
    errors.Add(row.line, index_name,
               NoSuchSpawn(text.toStdString(), {}, table.SpawnCount));
    return std::nullopt;
  }
  const auto k = static_cast<std::size_t>(*index);
  // seen records the first line that edited each spawn, so a second row for spawn 3 names that
  // line. The whole duplicate row is refused rather than merged.
  const auto [first, inserted] = seen.emplace(k, row.line);
  if (!inserted) {
    errors.Add(row.line, index_name,
               "spawn " + std::to_string(k) + " is already edited on line " +
                   std::to_string(first->second));
    return std::nullopt;
  }
  return k;
}

// A row must have exactly as many cells as the header. With too few, the first missing column is
// named by its header text: 2 cells under index,x,y,z names "y". With too many, the first extra
// cell is named by its 1-based number, here 5.
bool HasAllCells(const toolkit::CsvRow& row, const toolkit::CsvRow& header,
                 SheetErrors& errors) {
  const std::size_t cells = row.cells.size();
  const std::size_t wanted = header.cells.size();
  if (cells == wanted) return true;
  const std::string counted = "the row has " + std::to_string(cells) +
                              (cells == 1 ? " cell" : " cells") +
                              ", the header " + std::to_string(wanted);
  if (cells < wanted) {
    errors.Add(row.line, header.cells[cells].trimmed(),
               "missing (" + counted + ")");
  } else {
    errors.Add(row.line, QString::number(wanted + 1),
               "a cell the header has no column for (" + counted + ")");
  }
  return false;
}

// Checks each row after the header and hands its coordinates to edits one at a time. A row whose
// cell count or index fails gives nothing. Errors accumulate, so one run reports every bad cell.
void ApplyRows(const toolkit::CsvTable& sheet, const Columns& columns,
               tarnwell::SpawnTable& table, CoordinateEdits& edits,
               SheetErrors& errors) {
  const toolkit::CsvRow& header = sheet.rows.front();
  const QString index_name = header.cells[columns.index].trimmed();
  std::unordered_map<std::size_t, int> seen;
  seen.reserve(sheet.rows.size());
  // ReadCellNumber fills why whenever it refuses a cell, so the text is reused across cells.
  std::string why;
  // Row 0 is the header.
  for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
    const toolkit::CsvRow& row = sheet.rows[r];
    if (!HasAllCells(row, header, errors)) continue;
    const std::optional<std::size_t> k =
        RowIndex(row, columns, index_name, table, seen, errors);
    if (!k) continue;
    for (std::size_t axis = 0; axis < kAxes.size(); ++axis) {
      const int column = columns.axes[axis];
      if (column < 0) continue;
      QString text = row.cells[column].trimmed();
      if (text.isEmpty()) continue;  // an empty cell keeps the coordinate
      const QString name = header.cells[column].trimmed();
      const std::optional<double> value =
          toolkit::ReadCellNumber(text, sheet.separator, why);
      if (!value) {
        errors.Add(row.line, name, why);
        continue;
      }
      // Set returns text only when the map cannot store the value. A value that leaves the stored
      // bytes as they are records no change.
      const std::string refused = edits.Set(*k, axis, text, *value);
      if (!refused.empty()) errors.Add(row.line, name, refused);
    }
  }
}

}  // namespace

// Parses the arguments, reads the sheet's bytes and the map, then parses the sheet. Every failure
// before WriteEdits ends the run with nothing written.
int RunApply(const QStringList& arguments, Console& console) {
  const ApplyArguments apply = ParseApply(arguments);
  const QString edits_name = InputName(apply.edits);
  const std::vector<std::uint8_t> bytes = ReadEditsFile(apply.edits);
  tarnwell::SpawnTable table = ReadMap(apply.map);

  toolkit::CsvTable sheet;
  try {
    sheet = toolkit::ReadCsv(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  } catch (const toolkit::SheetError& e) {
    std::string column;
    // A column of 0 means the error has none. Otherwise the error names the column by its header
    // text when it has one, else by its number.
    if (e.column() > 0) {
      column = "column " +
               (e.column_name().isEmpty() ? std::to_string(e.column())
                                          : e.column_name().toStdString()) +
               ": ";
    }
    throw CommandError(edits_name, e.line(),
                       column + e.what() + "; nothing written");
  }
  if (sheet.rows.empty()) {
    throw CommandError(edits_name,
                       "no header row (as in \"index,x,y,z\", what list "
                       "--format csv writes); nothing written");
  }
  SheetErrors errors(edits_name, "the sheet");
  const Columns columns = FindColumns(sheet.rows.front(), errors);
  // Header problems are reported before any row is read, because rows cannot be matched to columns
  // without a usable header.
  if (!errors.empty()) errors.Fail(console);

  // As each value is set, edits updates the spawn coordinates held in table.
  CoordinateEdits edits(table);
  ApplyRows(sheet, columns, table, edits, errors);
  if (!errors.empty()) errors.Fail(console);

  // A dry run prints what would change and returns before WriteEdits, so nothing is written. In
  // csv or json it prints only the rows, with no summary line.
  if (apply.dry_run) {
    edits.PrintChanges(console.out, apply.format);
    if (apply.format != ListFormat::kText) return kExitOk;
    const std::size_t count = edits.Changes().size();
    // With one change this prints "dry run: 1 coordinate would change"; with none, "no
    // coordinate".
    console.out << "dry run: "
                << (count == 0
                        ? std::string("no coordinate")
                        : std::to_string(count) +
                              (count == 1 ? " coordinate" : " coordinates"))
                << " would change; nothing written\n";
    return kExitOk;
  }
  return WriteEdits(table, edits, apply.map, apply.target, apply.format,
                    console);
}

}  // namespace maptool
