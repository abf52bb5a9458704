// maptool fit PICTURE --output VIEW.mvf [--name TEXT] [--point PX,PY=X,Y]...
//   [--map MAP --spawn K=PX,PY...] [--max-error PIXELS]

#include <QCommandLineParser>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/readout.h"
#include "maptool/cli/arguments.h"
#include "maptool/cli/axis_fit.h"
#include "maptool/cli/commands.h"
#include "maptool/cli/map_input.h"
#include "maptool/cli/numbers.h"
#include "maptool/cli/view_output.h"
#include "toolkit/core/save_file.h"

namespace maptool {
namespace {

// Further than this from where the fitted view puts it, a point is more
// likely mistyped than measured a little off.
constexpr double kSuspectPixels = 3;

// A position on the picture tied to world coordinates.
struct ControlPoint {
  // Names the point in messages and in the table: --point values are numbered from 1 in
  // command-line order, and spawns carry their map index.
  std::string label;  // "point 2", "spawn 7"
  // px and py are picture pixels; x and y are the world coordinates the fit must map them to.
  double px = 0;
  double py = 0;
  double x = 0;
  double y = 0;
};

// A --spawn before the map is read.
struct SpawnPoint {
  // Checked against the map's spawn count only once the map is read, in AddSpawnPoints.
  std::int64_t index = 0;
  double px = 0;
  double py = 0;
};

// The options as ParseFit leaves them: map is empty when no --map is given, and --spawn is
// accepted only together with --map.
struct FitArguments {
  QString picture;
  QString output;
  std::optional<QString> name;
  std::vector<ControlPoint> points;
  QString map;
  std::vector<SpawnPoint> spawns;
  // Unset means no residual stops the write; points far off are still reported.
  std::optional<double> max_error;
};

// "A,B" as two finite numbers.
std::optional<std::pair<double, double>> ReadPair(QStringView text) {
  // Only the first comma splits, so in "1,2,3" the second part is "2,3", left for ReadNumber to
  // judge.
  const qsizetype comma = text.indexOf(u',');
  if (comma < 0) return std::nullopt;
  const std::optional<double> a = ReadNumber(text.left(comma));
  const std::optional<double> b = ReadNumber(text.mid(comma + 1));
  // A NaN or an infinity is refused here, whatever ReadNumber makes of the text.
  if (!a || !b || !std::isfinite(*a) || !std::isfinite(*b)) {
    return std::nullopt;
  }
  return std::pair{*a, *b};
}

// `number` becomes the label, so the third --point is "point 3"; "120.5,80=1500,-230" gives px
// 120.5, py 80, x 1500, y -230.
ControlPoint ReadPoint(const QString& text, std::size_t number) {
  const qsizetype equals = text.indexOf(u'=');
  // Both halves are read before the '=' is checked; a missing '=' is still refused below, whatever
  // they read.
  const auto position = ReadPair(QStringView(text).left(equals));
  const auto world = ReadPair(QStringView(text).mid(equals + 1));
  if (equals < 0 || !position || !world) {
    throw UsageError("fit: --point \"" + text.toStdString() +
                     "\" is not PX,PY=X,Y (the picture position in pixels, "
                     "then the world coordinates, with \".\" as the decimal "
                     "point, as in 120.5,80=1500,-230)");
  }
  return {"point " + std::to_string(number), position->first, position->second,
          world->first, world->second};
}

// "3=120.5,80" gives index 3 at pixel (120.5, 80); the world coordinates come later from the map.
SpawnPoint ReadSpawn(const QString& text) {
  const qsizetype equals = text.indexOf(u'=');
  const std::optional<std::int64_t> index =
      ReadIndex(QStringView(text).left(equals));
  const auto position = ReadPair(QStringView(text).mid(equals + 1));
  if (equals < 0 || !index || !position) {
    throw UsageError("fit: --spawn \"" + text.toStdString() +
                     "\" is not K=PX,PY (a spawn index, then its picture "
                     "position in pixels, as in 3=120.5,80)");
  }
  return {*index, position->first, position->second};
}

// Reads and checks the whole command line before the picture or the map is read, so a mistake here
// is reported as a usage error.
FitArguments ParseFit(const QStringList& arguments) {
  const QString command = QStringLiteral("fit");
  QCommandLineParser parser;
  // Every option takes a value; --point and --spawn may repeat, and values() returns them in the
  // order given.
  for (const char* name :
       {"output", "name", "point", "map", "spawn", "max-error"}) {
    parser.addOption(ValueOption(QLatin1String(name), QStringLiteral("value")));
  }
  const QStringList files = ParseCommand(parser, command, arguments, 1, 1);
  FitArguments fit;
  fit.picture = files.front();
  fit.output = RequiredValue(parser, QStringLiteral("output"));
  if (parser.isSet(QStringLiteral("name"))) {
    fit.name = parser.value(QStringLiteral("name"));
  }
  for (const QString& point : parser.values(QStringLiteral("point"))) {
    // Numbering by the current size gives 1, 2, 3 in the order the points were given.
    fit.points.push_back(ReadPoint(point, fit.points.size() + 1));
  }
  for (const QString& spawn : parser.values(QStringLiteral("spawn"))) {
    fit.spawns.push_back(ReadSpawn(spawn));
  }
  // --map and --spawn need each other: the comparison is true when exactly one of them is present,
  // and the message names whichever one is missing.
  if (parser.isSet(QStringLiteral("map")) != !fit.spawns.empty()) {
    throw UsageError(fit.spawns.empty()
                         ? "fit: --map is given without any --spawn"
                         : "fit: --spawn needs --map MAP, the map whose "
                           "spawns it names");
  }
  // QCommandLineParser gives an empty string for an unset option, so map stays empty without
  // --map, which the same-file check below relies on.
  fit.map = parser.value(QStringLiteral("map"));
  // A single point passes here; two different positions on each axis are demanded later, by the
  // axis fit.
  if (fit.points.empty() && fit.spawns.empty()) {
    throw UsageError(
        "fit: give control points, with --point PX,PY=X,Y or --map MAP "
        "--spawn K=PX,PY (two or more)");
  }
  if (parser.isSet(QStringLiteral("max-error"))) {
    const QString text = parser.value(QStringLiteral("max-error"));
    const double pixels =
        NumberArgument(QStringLiteral("fit: --max-error"), text);
    // Written as !(pixels >= 0) so that a NaN, which fails every comparison, is refused along with
    // negative values.
    if (!(pixels >= 0) || !std::isfinite(pixels)) {
      throw UsageError("fit: --max-error \"" + text.toStdString() +
                       "\" is not a number of pixels from 0 up");
    }
    fit.max_error = pixels;
  }
  // "-" means standard output, which cannot be the picture, so only a real path is compared.
  if (fit.output != QLatin1String("-") && IsSameFile(fit.output, fit.picture)) {
    throw UsageError(
        "fit: the map view would be written over its own "
        "picture, " +
        fit.picture.toStdString());
  }
  if (fit.output != QLatin1String("-") && !fit.map.isEmpty() &&
      IsSameFile(fit.output, fit.map)) {
    throw UsageError("fit: the map view would be written over the map, " +
                     fit.map.toStdString());
  }
  return fit;
}

// Why the coordinate finder would not load the picture, in the reader's
// words where it has them.
std::string WhyNoPicture(const QString& path) {
  // A second read, only to find words for the failure; the shift by 20 turns the byte limit into
  // the whole megabytes that setAllocationLimit takes.
  QImageReader reader(path);
  reader.setAllocationLimit(
      static_cast<int>(coord_finder::kPictureByteLimit >> 20));
  QImage picture;
  // If this reader decodes the picture within that limit, the reason left to give is its size.
  if (!reader.read(&picture)) return reader.errorString().toStdString();
  return "larger than the coordinate finder loads (16384 x 16384 pixels at "
         "most)";
}

QImage ReadPicture(const QString& path) {
  // The coordinate finder's own loader and limit: a picture fit takes is
  // one the viewer shows.
  QImage picture = coord_finder::LoadPicture(path);
  // A null image is how a failed load shows here, so WhyNoPicture rebuilds the reason.
  if (picture.isNull()) {
    throw CommandError(path, "cannot use the picture: " + WhyNoPicture(path));
  }
  return picture;
}

void AddSpawnPoints(const FitArguments& fit,
                    std::vector<ControlPoint>& points) {
  // Reads the map only when spawns were given; RunFit calls this after copying the --point
  // entries, so spawn points follow them in the table.
  const tarnwell::SpawnTable table = ReadMap(fit.map);
  for (const SpawnPoint& spawn : fit.spawns) {
    const std::string label = "spawn " + std::to_string(spawn.index);
    // With 5 spawns, --spawn 5 is refused and the message lists the valid range 0 to 4; a map with
    // no spawns gets no range.
    if (spawn.index >= static_cast<std::int64_t>(table.SpawnCount)) {
      throw CommandError(
          fit.map, "there is no " + label + " (--spawn): the map has " +
                       std::to_string(table.SpawnCount) + " spawns" +
                       (table.SpawnCount > 0
                            ? ", 0 to " + std::to_string(table.SpawnCount - 1)
                            : std::string()));
    }
    const tarnwell::SpawnPoint& at =
        table.Spawns[static_cast<std::size_t>(spawn.index)];
    // A spawn with a NaN or infinite coordinate cannot be tied to a pixel, so it is an error
    // rather than skipped.
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
      throw CommandError(fit.map, label + " lies nowhere on a picture: x " +
                                      NumberText(at.x).toStdString() + ", y " +
                                      NumberText(at.y).toStdString());
    }
    points.push_back({label, spawn.px, spawn.py, at.x, at.y});
  }
}

// Puts an axis fit failure in that axis's terms: PX and world width for the horizontal fit, PY and
// world height for the vertical one.
std::string FailureText(AxisFitFailure failure, bool vertical,
                        const std::vector<ControlPoint>& points) {
  const std::string axis = vertical ? "Y" : "X";
  const std::string position = vertical ? "PY" : "PX";
  const std::string span = vertical ? "world height" : "world width";
  switch (failure) {
    case AxisFitFailure::kFewerThanTwoPositions:
      return "fit: every point lies at the same " + position +
             "; give two or more at different " + position + " positions";
    case AxisFitFailure::kNoWorldSpread:
      // points is not empty here: ParseFit demands a --point or a --spawn, and each spawn either
      // adds a point or throws.
      return "fit: every point has world " + axis + " " +
             NumberText(vertical ? points.front().y : points.front().x)
                 .toStdString() +
             ", so the " + span +
             " would be 0, which the coordinate finder refuses";
    case AxisFitFailure::kZeroSpan:
      return "fit: the points give a " + span +
             " of 0, which the coordinate finder refuses; check the points";
    // Breaks out of the switch to the overflow message after it, which also serves any value not
    // listed.
    case AxisFitFailure::kNotFinite:
      break;
  }
  return "fit: the " + span + " is beyond what a number holds";
}

// Fits one axis, picture px to world x against the width or py to world y against the height; a
// failure becomes a CommandError that names no file.
AxisFit Fit(const std::vector<ControlPoint>& points, bool vertical, int size) {
  std::vector<AxisSample> samples;
  samples.reserve(points.size());
  for (const ControlPoint& point : points) {
    samples.push_back(vertical ? AxisSample{point.py, point.y}
                               : AxisSample{point.px, point.x});
  }
  const auto fitted = FitAxis(samples, size);
  if (const auto* failure = std::get_if<AxisFitFailure>(&fitted)) {
    throw CommandError({}, FailureText(*failure, vertical, points));
  }
  return std::get<AxisFit>(fitted);
}

// What the fitted view gives at a point, and how far that is from it.
struct Residual {
  double fitted_x = 0;  // the coordinate finder's readout at the position
  double fitted_y = 0;
  // Positive when the given coordinate is larger than the readout.
  double dx = 0;  // given minus fitted, world units
  double dy = 0;
  // The world differences turned into picture pixels through the fitted span.
  double dx_pixels = 0;
  double dy_pixels = 0;
  double pixels = 0;  // distance on the picture
};

// Readouts come from the coordinate finder's WorldAt with its float arguments, so residuals show
// what the viewer reads at each point, its rounding included.
Residual ResidualOf(const ControlPoint& point, const AxisFit& fit_x,
                    const AxisFit& fit_y, const QImage& picture) {
  Residual r;
  r.fitted_x = coord_finder::WorldAt(fit_x.span, fit_x.offset,
                                     static_cast<float>(point.px),
                                     static_cast<float>(picture.width()));
  r.fitted_y = coord_finder::WorldAt(fit_y.span, fit_y.offset,
                                     static_cast<float>(point.py),
                                     static_cast<float>(picture.height()));
  r.dx = point.x - r.fitted_x;
  r.dy = point.y - r.fitted_y;
  // Pixels per world unit are size over span: with a width of 1000 and a span of 2000, dx 4 is 2
  // pixels.
  r.dx_pixels = r.dx * picture.width() / fit_x.span;
  r.dy_pixels = r.dy * picture.height() / fit_y.span;
  // The straight-line distance of the two pixel errors: 3 and 4 give 5.
  r.pixels = std::hypot(r.dx_pixels, r.dy_pixels);
  return r;
}

// Six significant digits: enough to judge a residual by, few enough to read.
std::string Short(double value) {
  // 32 characters hold any six-digit general form, sign and exponent included.
  std::array<char, 32> digits{};
  const auto written =
      std::to_chars(digits.data(), digits.data() + digits.size(), value + 0.0,
                    std::chars_format::general, 6);
  return std::string(digits.data(), written.ptr);
}

// NumberText at full precision, for the given and fitted coordinates, unlike the six-digit
// residuals.
std::string Text(double value) { return NumberText(value).toStdString(); }

void PrintTable(const std::vector<ControlPoint>& points,
                const std::vector<Residual>& residuals, std::ostream& out) {
  using Row = std::vector<std::string>;
  std::vector<Row> rows = {{"point", "px", "py", "x", "y", "fitted x",
                            "fitted y", "dx", "dy", "pixels"}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const ControlPoint& p = points[i];
    const Residual& r = residuals[i];
    rows.push_back({p.label, Text(p.px), Text(p.py), Text(p.x), Text(p.y),
                    Text(r.fitted_x), Text(r.fitted_y), Short(r.dx),
                    Short(r.dy), Short(r.pixels)});
  }
  // Each column is as wide as its widest cell, header included; cells are padded to that width
  // plus two spaces, and the last column is not padded, so lines end without trailing blanks.
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const Row& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], row[c].size());
    }
  }
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      if (c + 1 < row.size()) line.append(widths[c] - row[c].size() + 2, ' ');
    }
    out << line << '\n';
  }
  // Root mean square over all points, per axis, in world units and in pixels: dx values of 3 and 4
  // give sqrt((9 + 16) / 2), printed as 3.53553.
  double x = 0, y = 0, x_pixels = 0, y_pixels = 0;
  for (const Residual& r : residuals) {
    x += r.dx * r.dx;
    y += r.dy * r.dy;
    x_pixels += r.dx_pixels * r.dx_pixels;
    y_pixels += r.dy_pixels * r.dy_pixels;
  }
  // n is at least 1, since at least one point gets this far.
  const double n = static_cast<double>(residuals.size());
  out << "rms: x " << Short(std::sqrt(x / n)) << " ("
      << Short(std::sqrt(x_pixels / n)) << " pixels), y "
      << Short(std::sqrt(y / n)) << " (" << Short(std::sqrt(y_pixels / n))
      << " pixels)\n";
}

// Names each point far from the fit; returns how many are beyond
// `max_error`.
std::size_t ReportSuspects(const std::vector<ControlPoint>& points,
                           const std::vector<Residual>& residuals,
                           std::optional<double> max_error, Console& console) {
  // A point is named when it lies beyond --max-error or beyond kSuspectPixels, and only the first
  // kind is counted: with --max-error 1 a point 2 pixels off is counted, while without it a point
  // 5 pixels off is only warned about.
  std::size_t beyond = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double pixels = residuals[i].pixels;
    const bool is_error = max_error && pixels > *max_error;
    // A NaN distance fails both comparisons and is skipped.
    if (!is_error && !(pixels > kSuspectPixels)) continue;
    beyond += is_error ? 1 : 0;
    PrintError(console.err, {},
               "fit: " + points[i].label + " (x " + Text(points[i].x) + ", y " +
                   Text(points[i].y) + ") lies " + Short(pixels) +
                   " pixels from where the fitted view puts it" +
                   (is_error ? ", beyond --max-error " + Short(*max_error)
                             : std::string("; a typing mistake?")));
  }
  return beyond;
}

void WriteView(const QByteArray& document, const QString& path,
               Console& console) {
  // "-" writes the document to standard output as it is; RunFit checks the flush.
  if (path == QLatin1String("-")) {
    console.out.write(document.constData(), document.size());
    return;
  }
  // A special file is refused with the toolkit's reason before any write is tried.
  if (toolkit::IsSpecialFile(path)) {
    throw CommandError(
        path, "cannot write: " + toolkit::SpecialFileReason().toStdString());
  }
  // QSaveFile writes a temporary file and renames it over the path only on commit, so a failed
  // open, write or commit leaves an existing file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      !toolkit::WriteAll(file, document.constData(), document.size()) ||
      !toolkit::FlushAndCommit(file)) {
    throw CommandError(path,
                       "cannot write: " + file.errorString().toStdString());
  }
}

}  // namespace

int RunFit(const QStringList& arguments, Console& console) {
  // The order matters: the arguments and the picture are checked, then the map is read, then both
  // axes are fitted, and the write comes only after every residual passes --max-error.
  const FitArguments fit = ParseFit(arguments);
  const QImage picture = ReadPicture(fit.picture);
  // The --point entries come first and spawns are appended after them, which sets the table's row
  // order.
  std::vector<ControlPoint> points = fit.points;
  if (!fit.spawns.empty()) AddSpawnPoints(fit, points);

  // Each axis is fitted on its own, against the picture's size along it.
  const AxisFit fit_x = Fit(points, false, picture.width());
  const AxisFit fit_y = Fit(points, true, picture.height());
  std::vector<Residual> residuals;
  for (const ControlPoint& point : points) {
    residuals.push_back(ResidualOf(point, fit_x, fit_y, picture));
  }
  // With the view on standard output, the table goes with the messages.
  std::ostream& report =
      fit.output == QLatin1String("-") ? console.err : console.out;
  PrintTable(points, residuals, report);
  const std::size_t beyond =
      ReportSuspects(points, residuals, fit.max_error, console);
  // Any point beyond --max-error stops the command before the view is written, but only after the
  // table and the messages are printed.
  if (beyond > 0) {
    throw CommandError({}, "fit: " + std::to_string(beyond) +
                               (beyond == 1 ? " point lies" : " points lie") +
                               " beyond --max-error; nothing written");
  }

  // The fields in this order: name, an empty QString, world width and height (the spans), then the
  // X and Y offsets; the "wrote" line below reads them as indexes 2 to 5. Without --name, the
  // picture's file name up to its last suffix is used, so "town.big.png" gives "town.big".
  const std::array<QString, 6> values = {
      fit.name.value_or(QFileInfo(fit.picture).completeBaseName()),
      QString(),
      MapViewNumberText(fit_x.span),
      MapViewNumberText(fit_y.span),
      MapViewNumberText(fit_x.offset),
      MapViewNumberText(fit_y.offset)};
  WriteView(MapViewDocument(values, fit.output, fit.picture), fit.output,
            console);
  // A view on standard output is out only once it is flushed; the closing
  // check reports a failure, and no "wrote" may come before it.
  if (fit.output == QLatin1String("-") && !console.out.flush()) {
    return kExitFailed;
  }
  // The summary goes to the same stream as the table, so with --output - it lands on standard
  // error.
  report << "wrote "
         << (fit.output == QLatin1String("-") ? std::string("standard output")
                                              : fit.output.toStdString())
         << ": world width " << values[2].toStdString() << ", world height "
         << values[3].toStdString() << ", X offset " << values[4].toStdString()
         << ", Y offset " << values[5].toStdString() << '\n';
  return kExitOk;
}

}  // namespace maptool
