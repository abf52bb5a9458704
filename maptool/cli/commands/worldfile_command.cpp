// maptool worldfile VIEW.mvf [--output FILE|-] [--force]

#include <QCommandLineParser>
#include <QFileInfo>
#include <QSize>
#include <string>

#include "coord_finder/map_view/world_file.h"
#include "maptool/cli/commands/commands.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/io/small_output.h"
#include "maptool/cli/io/view_input.h"
#include "maptool/cli/io/view_problems.h"
#include "maptool/cli/program/arguments.h"

namespace maptool {

int RunWorldFile(const QStringList& arguments, Console& console) {
  QCommandLineParser parser;
  parser.addOption(
      ValueOption(QStringLiteral("output"), QStringLiteral("file")));
  parser.addOption(QCommandLineOption(QStringLiteral("force")));
  const QString view_path =
      ParseCommand(parser, QStringLiteral("worldfile"), arguments, 1, 1,
                   {QStringLiteral("output")})
          .front();
  // A map view names its picture relative to its own folder.
  if (IsStandardStream(view_path)) {
    throw UsageError("the map view cannot be read from standard input");
  }
  const ViewInput view = ReadViewInput(view_path);
  // With no --output, the name comes from WorldFilePath applied to the view's picture, not to the
  // view itself.
  const QString output = parser.isSet(QStringLiteral("output"))
                             ? parser.value(QStringLiteral("output"))
                             : coord_finder::WorldFilePath(view.picture);
  // Standard output skips the checks below, since no file is replaced.
  const bool is_out = IsStandardStream(output);
  if (!is_out) {
    // These checks come before --force is looked at, so --force never lets the world file replace
    // the picture or the map view.
    if (IsSameFile(output, view.picture)) {
      throw UsageError("the world file would be written over the picture",
                       output);
    }
    if (IsSameFile(output, view_path)) {
      throw UsageError("the world file would be written over the map view",
                       output);
    }
    if (QFileInfo::exists(output) && !parser.isSet(QStringLiteral("force"))) {
      throw CommandError(output,
                         "a file is already there; give --force to replace it");
    }
  }
  // The picture is read only for its pixel size, which together with the view's spans sets the
  // world file's values.
  const QSize size = ReadPicture(view.picture).size();
  const coord_finder::WorldFile world = coord_finder::WorldFileOf(
      {view.spans.world_width, view.spans.offset_x},
      {view.spans.world_height, view.spans.offset_y}, size);
  WriteSmallOutput(coord_finder::WorldFileText(world), output, console);
  // On standard output the result depends only on whether the stream took the text, and nothing is
  // added to console.written.
  if (is_out) return IsOut(console) ? kExitOk : kExitFailed;
  console.written.push_back(output.toStdString());
  // The message gives the picture's size and file name.
  console.out << "wrote " << EscapedControls(output.toStdString())
              << " for the " << size.width() << " x " << size.height()
              << " picture " << QFileInfo(view.picture).fileName().toStdString()
              << '\n';
  return kExitOk;
}

}  // namespace maptool
