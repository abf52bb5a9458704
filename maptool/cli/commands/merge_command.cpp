// maptool merge BASE MINE THEIRS [--output FILE|-] [--prefer mine|theirs]

#include <QCommandLineParser>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "maptool/cli/commands/commands.h"
#include "maptool/cli/commands/coordinate_edits.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/program/arguments.h"
#include "spawn_editor/map_file/map_merge.h"
#include "spawn_editor/map_file/map_writer.h"
#include "spawn_editor/map_file/source_file.h"

namespace maptool {
namespace {

using tarnwell::MergeSide;

struct MergeArguments {
  QString base;
  QString mine;
  QString theirs;
  QString target;  // MINE itself, or --output
  std::optional<MergeSide> prefer;
};

MergeArguments ParseMerge(const QStringList& arguments) {
  QCommandLineParser parser;
  for (const char* name : {"output", "prefer"}) {
    parser.addOption(ValueOption(QLatin1String(name), QStringLiteral("value")));
  }
  const QStringList files =
      ParseCommand(parser, QStringLiteral("merge"), arguments, 3, 3,
                   {QStringLiteral("output")});
  RequireStandardInputOnce(files);
  MergeArguments merge{files.at(0), files.at(1), files.at(2), {}, {}};
  if (parser.isSet(QStringLiteral("output"))) {
    merge.target = parser.value(QStringLiteral("output"));
  } else if (IsStream(merge.mine)) {
    throw NoPlaceToWrite(merge.mine);
  } else {
    merge.target = merge.mine;
  }
  if (parser.isSet(QStringLiteral("prefer"))) {
    const QString side = parser.value(QStringLiteral("prefer"));
    if (side == QLatin1String("mine")) {
      merge.prefer = MergeSide::kMine;
    } else if (side == QLatin1String("theirs")) {
      merge.prefer = MergeSide::kTheirs;
    } else {
      throw UsageError("unknown side '" + side.toStdString() +
                       "' for --prefer (mine or theirs)");
    }
  }
  // Writing over MINE is the point; over the other two it would lose them.
  RefuseWritingOver({{merge.target, "the merge"}},
                    {{merge.base, "BASE"}, {merge.theirs, "THEIRS"}});
  return merge;
}

std::string Value(double value) { return NumberText(value).toStdString(); }

std::string Bytes(std::int64_t offset, std::size_t length) {
  const auto last = offset + static_cast<std::int64_t>(length) - 1;
  return last == offset
             ? "byte " + std::to_string(offset)
             : "bytes " + std::to_string(offset) + "-" + std::to_string(last);
}

// Each conflict on its own line naming MINE; with --prefer, how it was
// settled.
void PrintConflicts(const tarnwell::MapMerge& merge, const QString& mine,
                    std::optional<MergeSide> prefer, std::ostream& err) {
  const std::string settled = !prefer ? ""
                              : *prefer == MergeSide::kTheirs
                                  ? "; took theirs (--prefer theirs)"
                                  : "; kept mine (--prefer mine)";
  for (const tarnwell::CoordinateConflict& c : merge.coordinate_conflicts) {
    PrintError(err, InputName(mine),
               "spawn " + std::to_string(c.spawn) + " " + kAxes[c.axis] +
                   ": base " + Value(c.base) + ", mine " + Value(c.mine) +
                   ", theirs " + Value(c.theirs) + settled);
  }
  for (const tarnwell::ByteConflict& c : merge.byte_conflicts) {
    PrintError(err, InputName(mine),
               Bytes(c.offset, c.base_bytes.size()) +
                   ": changed on both sides" + settled);
  }
}

// "spawn 3: z 1 -> 2.5" per spawn for the coordinates taken from theirs,
// from mine's value to theirs', and the other bytes taken.
void PrintTaken(const tarnwell::MapMerge& merge,
                const tarnwell::SpawnTable& mine,
                const tarnwell::SpawnTable& theirs, std::ostream& out) {
  const auto& taken = merge.taken_coordinates;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    const tarnwell::TakenCoordinate& c = taken[i];
    const bool starts_spawn = i == 0 || taken[i - 1].spawn != c.spawn;
    const bool ends_spawn =
        i + 1 == taken.size() || taken[i + 1].spawn != c.spawn;
    out << (starts_spawn ? "spawn " + std::to_string(c.spawn) + ": " : ", ")
        << kAxes[c.axis] << ' '
        << Value(Coordinate(mine.LoadedSpawns[c.spawn], c.axis)) << " -> "
        << Value(Coordinate(theirs.LoadedSpawns[c.spawn], c.axis));
    if (ends_spawn) out << '\n';
  }
  for (const tarnwell::ByteRange& range : merge.taken_bytes) {
    out << Bytes(range.offset, static_cast<std::size_t>(range.length))
        << ": taken from theirs\n";
  }
}

// How much came from theirs, conflicts settled for theirs included.
std::string Summary(const tarnwell::MapMerge& merge) {
  std::size_t coordinates = merge.taken_coordinates.size();
  std::int64_t bytes = 0;
  for (const tarnwell::ByteRange& range : merge.taken_bytes) {
    bytes += range.length;
  }
  for (const tarnwell::CoordinateConflict& c : merge.coordinate_conflicts) {
    if (c.take == MergeSide::kTheirs) ++coordinates;
  }
  for (const tarnwell::ByteConflict& c : merge.byte_conflicts) {
    if (c.take == MergeSide::kTheirs) {
      bytes += static_cast<std::int64_t>(c.base_bytes.size());
    }
  }
  std::string text = std::to_string(coordinates) +
                     (coordinates == 1 ? " coordinate" : " coordinates");
  if (bytes > 0) {
    text += " and " + std::to_string(bytes) +
            (bytes == 1 ? " other byte" : " other bytes");
  }
  return text + " taken from theirs";
}

}  // namespace

int RunMerge(const QStringList& arguments, Console& console) {
  const MergeArguments args = ParseMerge(arguments);
  const tarnwell::SpawnTable base = ReadMap(args.base);
  tarnwell::SpawnTable mine = ReadMap(args.mine);
  const tarnwell::SpawnTable theirs = ReadMap(args.theirs);
  tarnwell::MapMerge merge =
      tarnwell::MergeMaps(base.MapImage, mine.MapImage, theirs.MapImage);
  if (!merge.merged()) {
    throw CommandError(InputName(args.mine), "cannot merge: " + merge.refusal);
  }
  PrintConflicts(merge, args.mine, args.prefer, console.err);
  // Nothing is written that leaves a conflict for the user unseen.
  if (merge.has_conflicts() && !args.prefer) return kExitFailed;
  if (args.prefer) tarnwell::Settle(merge, *args.prefer);

  if (IsStandardStream(args.target)) {
    // The map goes to standard output, so what came in goes to the errors'
    // stream, where it cannot end up inside the map.
    console.out.write(reinterpret_cast<const char*>(merge.image.data()),
                      static_cast<std::streamsize>(merge.image.size()));
    if (!IsOut(console)) return kExitUsage;
    PrintTaken(merge, mine, theirs, console.err);
    return kExitOk;
  }
  if (merge.image == mine.MapImage && IsSameFile(args.mine, args.target)) {
    console.out << "nothing taken from theirs; "
                << EscapedControls(args.target.toStdString())
                << " left as it was\n";
    return kExitOk;
  }
  // Mine's table takes the merge as its image, knowing that its file still
  // holds mine: the save then writes it as set writes, and refuses when
  // another program changed MINE after the read.
  std::vector<std::uint8_t> mine_bytes = std::exchange(mine.MapImage, {});
  mine.MapImage = std::move(merge.image);
  if (!mine.SourcePath.empty()) {
    tarnwell::NoteBytesOnDisk(mine, mine.SourcePath, mine.Source, mine_bytes);
  }
  mine_bytes = {};
  const tarnwell::MapSaveResult result =
      SaveMap(mine, args.target, console.err);
  if (!result.saved()) return kExitUsage;
  console.written.push_back(args.target.toStdString());
  PrintTaken(merge, mine, theirs, console.out);
  console.out << "wrote " << EscapedControls(args.target.toStdString()) << ": "
              << Summary(merge) << '\n';
  // Written, but the save has said that it may not survive a power cut.
  return result.outcome == tarnwell::MapSaveResult::Outcome::kSaved
             ? kExitOk
             : kExitUsage;
}

}  // namespace maptool
