// maptool list MAP [--format text|csv|json|geojson] [--raw]

#include <QCommandLineParser>
#include <string>

#include "maptool/cli/commands/commands.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/numbers/list_formats.h"
#include "maptool/cli/program/arguments.h"

namespace maptool {

int RunList(const QStringList& arguments, Console& console) {
  QCommandLineParser parser;
  parser.addOption(
      ValueOption(QStringLiteral("format"), QStringLiteral("format")));
  parser.addOption(QCommandLineOption(QStringLiteral("raw")));
  const QStringList files =
      ParseCommand(parser, QStringLiteral("list"), arguments, 1, 1);

  // Unlike diff, list passes places as true, and it is the only command here that handles
  // ListFormat::kGeoJson.
  const ListFormat format = FormatValue(parser, /*places=*/true);
  const bool raw = parser.isSet(QStringLiteral("raw"));
  // The check runs before the map is read, so a bad combination fails without touching the file.
  if (raw && format == ListFormat::kGeoJson) {
    throw UsageError("--raw has no place in GeoJSON (text, csv or json)");
  }
  const tarnwell::SpawnTable table = ReadMap(files.front());
  if (format == ListFormat::kGeoJson) {
    bool is_whole = true;
    // WriteGeoJson calls this back for each spawn it leaves out. The callback names the spawn on
    // err and clears is_whole, so the rest is still written but the command exits with
    // kExitFailed.
    WriteGeoJson(table, console.out, [&](std::size_t k) {
      is_whole = false;
      const tarnwell::SpawnPoint& spawn = table.Spawns[k];
      PrintError(console.err, InputName(files.front()),
                 "spawn " + std::to_string(k) + " is left out: x " +
                     NumberText(spawn.x).toStdString() + ", y " +
                     NumberText(spawn.y).toStdString() + ", z " +
                     NumberText(spawn.z).toStdString() +
                     " is no place GeoJSON can hold");
    });
    return is_whole ? kExitOk : kExitFailed;
  }
  // Text, csv and json always succeed here, with --raw passed through to WriteSpawnList.
  WriteSpawnList(table, files.front(), format, raw, console.out);
  return kExitOk;
}

}  // namespace maptool
