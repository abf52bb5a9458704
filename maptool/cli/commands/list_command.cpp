// maptool list MAP [--format text|csv|json] [--raw]

#include <QCommandLineParser>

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

  const ListFormat format = FormatValue(parser);
  const tarnwell::SpawnTable table = ReadMap(files.front());
  WriteSpawnList(table, files.front(), format,
                 parser.isSet(QStringLiteral("raw")), console.out);
  return kExitOk;
}

}  // namespace maptool
