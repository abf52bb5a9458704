// maptool plot MAP VIEW.mvf --output PICTURE.png [--view-output NEW.mvf]

#include <QBuffer>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/readout.h"
#include "coord_finder/map_view/view_document.h"
#include "maptool/cli/commands/commands.h"
#include "maptool/cli/commands/plot_drawing.h"
#include "maptool/cli/io/map_input.h"
#include "maptool/cli/io/view_input.h"
#include "maptool/cli/io/view_problems.h"
#include "maptool/cli/numbers/numbers.h"
#include "maptool/cli/program/arguments.h"
#include "toolkit/core/plain_number.h"
#include "toolkit/core/save_file.h"

namespace maptool {
namespace {

struct PlotArguments {
  QString map;
  QString view;
  QString picture_out;
  QByteArray picture_format;
  std::optional<QString> view_out;
};

PlotArguments ParsePlot(const QStringList& arguments) {
  const QString command = QStringLiteral("plot");
  QCommandLineParser parser;
  parser.addOption(
      ValueOption(QStringLiteral("output"), QStringLiteral("picture")));
  parser.addOption(
      ValueOption(QStringLiteral("view-output"), QStringLiteral("view")));
  const QStringList files =
      ParseCommand(parser, command, arguments, 2, 2,
                   {QStringLiteral("output"), QStringLiteral("view-output")});
  // A map view names its picture relative to its own folder, and a picture's
  // type follows its name: neither has a stream to stand for it.
  if (IsStandardStream(files.at(1))) {
    throw UsageError("the map view cannot be read from standard input");
  }
  if (parser.isSet(QStringLiteral("view-output")) &&
      IsStandardStream(parser.value(QStringLiteral("view-output")))) {
    throw UsageError("--view-output cannot be standard output");
  }
  if (parser.isSet(QStringLiteral("view-output")) &&
      IsStandardStream(parser.value(QStringLiteral("output")))) {
    // The new view would have to name a picture that is no file.
    throw UsageError("--view-output needs --output to name a file");
  }
  PlotArguments plot{files.at(0),
                     files.at(1),
                     RequiredValue(parser, QStringLiteral("output")),
                     {},
                     std::nullopt};
  if (parser.isSet(QStringLiteral("view-output"))) {
    plot.view_out = parser.value(QStringLiteral("view-output"));
  }
  // A device has no picture type, whatever its name: refused as a save
  // refuses it, before its name is read for one.
  QStringList outputs = {plot.picture_out};
  if (plot.view_out) outputs << *plot.view_out;
  for (const QString& output : outputs) {
    if (toolkit::IsSpecialFile(output)) {
      throw CommandError(
          output,
          "cannot write: " + toolkit::SpecialFileReason().toStdString());
    }
  }
  // On standard output the picture has no name to tell its type: PNG.
  plot.picture_format =
      IsStandardStream(plot.picture_out)
          ? QByteArray("png")
          : QFileInfo(plot.picture_out).suffix().toLower().toLatin1();
  const QList<QByteArray> types = QImageWriter::supportedImageFormats();
  if (!types.contains(plot.picture_format)) {
    const std::string listed =
        " (write one of the types " + types.join(", ").toStdString() + ")";
    throw UsageError(plot.picture_format.isEmpty()
                         ? "the name tells no picture type" + listed
                         : "cannot write pictures of type '" +
                               plot.picture_format.toStdString() + "'" + listed,
                     plot.picture_out);
  }
  return plot;
}

// plot reads the map, the map view and its picture whole before it writes,
// but an output over one of them would still replace what the user keeps:
// most of all the background picture, which nothing can draw again. The
// output is named as given; it is the same file as the input.
void RefuseOutputsOverInputs(const PlotArguments& plot,
                             const QString& picture_in) {
  std::vector<RoleFile> outputs = {{plot.picture_out, "the picture"}};
  if (plot.view_out) outputs.push_back({*plot.view_out, "the new map view"});
  RefuseWritingOver(outputs, {{picture_in, "the map view's picture"},
                              {plot.view, "the map view"},
                              {plot.map, "the map"}});
}

bool IsInside(double position, int size) {
  return std::isfinite(position) && position >= 0 && position < size;
}

// The pixel whose readout in the coordinate finder, taken at the pixel's
// corner, is nearest to `position` (inside the picture): a spawn read there
// may come out a hair under it, which is still that pixel.
int NearestPixel(double position, int size) {
  return std::min(static_cast<int>(std::lround(position)), size - 1);
}

// Where each spawn lies on the picture; those outside are reported.
std::vector<Marker> PlaceSpawns(const tarnwell::SpawnTable& table,
                                const Spans& spans, const QImage& picture,
                                const QString& map, Console& console) {
  std::vector<Marker> markers;
  markers.reserve(table.Spawns.size());
  for (std::size_t k = 0; k < table.Spawns.size(); ++k) {
    const tarnwell::SpawnPoint& spawn = table.Spawns[k];
    const double x = coord_finder::PictureAt(spans.world_width, spans.offset_x,
                                             spawn.x, picture.width());
    const double y = coord_finder::PictureAt(spans.world_height, spans.offset_y,
                                             spawn.y, picture.height());
    if (IsInside(x, picture.width()) && IsInside(y, picture.height())) {
      markers.push_back({NearestPixel(x, picture.width()),
                         NearestPixel(y, picture.height()), k});
    } else {
      PrintError(console.err, InputName(map),
                 "spawn " + std::to_string(k) + " at x " +
                     NumberText(spawn.x).toStdString() + ", y " +
                     NumberText(spawn.y).toStdString() +
                     " lies outside the picture");
    }
  }
  return markers;
}

}  // namespace

int RunPlot(const QStringList& arguments, Console& console) {
  const PlotArguments plot = ParsePlot(arguments);
  const tarnwell::SpawnTable table = ReadMap(plot.map);

  const ViewInput view = ReadViewInput(plot.view);
  const Spans& spans = view.spans;
  const QString& picture_in = view.picture;
  RefuseOutputsOverInputs(plot, picture_in);
  QImage picture = ReadPicture(picture_in);

  DrawMarkers(picture, PlaceSpawns(table, spans, picture, plot.map, console));

  // Encoded in memory first: an encoder whose file fails under it prints
  // its own complaint on the error stream (libpng does) and loses the
  // system's reason, which the file's own write keeps.
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, plot.picture_format);
  if (!writer.write(picture)) {
    throw CommandError(plot.picture_out,
                       "cannot write: " + writer.errorString().toStdString());
  }
  if (IsStandardStream(plot.picture_out)) {
    console.out.write(encoded.constData(), encoded.size());
    if (!IsOut(console)) return kExitFailed;
    console.err << "wrote standard output\n";
    return kExitOk;
  }
  // Saved together: a folder that refuses one stops both before anything
  // is written.
  std::vector<toolkit::FileToSave> files = {{plot.picture_out, encoded}};
  QByteArray document;
  if (plot.view_out) {
    document = coord_finder::MapViewDocument(view.values, *plot.view_out,
                                             plot.picture_out);
    files.push_back({*plot.view_out, document});
  }
  const toolkit::SaveResult saved = toolkit::SaveAtomically(files);
  if (!saved.saved()) {
    std::string reason = "cannot write: " + saved.reason.toStdString();
    // A rename that failed after the picture's leaves the picture written.
    if (saved.replaced > 0) {
      reason +=
          "; " + files.front().path.toStdString() + " was written all the same";
    }
    throw CommandError(saved.path, reason);
  }
  console.written.push_back(plot.picture_out.toStdString());
  if (plot.view_out) console.written.push_back(plot.view_out->toStdString());
  console.out << "wrote " << EscapedControls(plot.picture_out.toStdString());
  if (plot.view_out) {
    console.out << " and " << EscapedControls(plot.view_out->toStdString());
  }
  console.out << '\n';
  if (!saved.durable()) {
    throw CommandError(
        saved.path, toolkit::NotDurableReason(saved.not_durable).toStdString());
  }
  return kExitOk;
}

}  // namespace maptool
