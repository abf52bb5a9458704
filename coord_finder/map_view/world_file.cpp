/*
 * Converts between a map view's spans and offsets and a world file's six numbers, and names,
 * finds, writes and reads world files. Text goes out in file order A, D, B, E, C, F, one 17-digit
 * number per line. ReadWorldFileText reads it back and throws WorldFileError, naming the line
 * where there is one. ViewOfWorldFile undoes WorldFileOf and passes the result through CheckView.
 */
#include "coord_finder/map_view/world_file.h"

#include <QFileInfo>
#include <QList>
#include <array>
#include <optional>

#include "coord_finder/map_view/view_document.h"
#include "toolkit/core/plain_number.h"

namespace coord_finder {

QString WorldFilePath(const QString& picture_path) {
  const QFileInfo picture(picture_path);
  const QString suffix = picture.suffix();
  // The folder is the path minus the file name, so a dot in a folder ("a.b/isle") is never taken
  // for an extension.
  const QString folder =
      picture_path.left(picture_path.size() - picture.fileName().size());
  // completeBaseName keeps earlier dots, so "isle.v2.gif" keeps "isle.v2" as its base.
  const QString base =
      suffix.isEmpty() ? picture.fileName() : picture.completeBaseName();
  if (suffix.size() < 3) return folder + base + QStringLiteral(".wld");
  const QChar last = suffix.back();
  // An upper-case extension gets an upper-case "W", as GIS programs look.
  const QChar w = last.isUpper() ? QLatin1Char('W') : QLatin1Char('w');
  // The extension's first and last letters plus w: "jpeg" gives "jgw", "TIF" gives "TFW".
  return folder + base + QLatin1Char('.') + suffix.front() + last + w;
}

// Tries the name from the extension first, then the same base with ".wld"; returns an empty string
// when neither exists.
QString FindWorldFile(const QString& picture_path) {
  const QString named = WorldFilePath(picture_path);
  if (QFileInfo::exists(named)) return named;
  const QString wld =
      named.left(named.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".wld");
  return QFileInfo::exists(wld) ? wld : QString();
}

WorldFile WorldFileOf(const AxisFit& x, const AxisFit& y, QSize size) {
  WorldFile world;
  // A is world units per pixel: 4000 / 1024 = 3.90625.
  world.a = x.span / size.width();
  world.e = y.span / size.height();
  // The view reads out at a pixel's corner; a world file names its centre.
  world.c = world.a / 2 - x.offset;
  world.f = world.e / 2 - y.offset;
  return world;
}

QByteArray WorldFileText(const WorldFile& world) {
  QByteArray text;
  // File order: A, D, B, E, C, F.
  for (const double value :
       {world.a, world.d, world.b, world.e, world.c, world.f}) {
    text += FullDigitsText(value).toLatin1() + '\n';
  }
  return text;
}

std::string WorldFileError::Where() const {
  return line_ > 0 ? "line " + std::to_string(line_) + ": " + what()
                   : std::string(what());
}

WorldFile ReadWorldFileText(QByteArrayView text) {
  QList<QByteArrayView> lines;
  qsizetype start = 0;
  // Splits on '\n' only; a closing '\n' adds no empty last line, and trimmed() below removes a
  // '\r' before it.
  while (start < text.size()) {
    qsizetype end = text.indexOf('\n', start);
    if (end < 0) end = text.size();
    lines.append(text.sliced(start, end - start));
    start = end + 1;
  }
  std::array<double, 6> values{};
  std::size_t count = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    const QString cell = QString::fromUtf8(lines.at(i)).trimmed();
    // Once six numbers are in, blank lines are skipped, but any further text is refused with its
    // line number.
    if (count == values.size()) {
      if (cell.isEmpty()) continue;
      throw WorldFileError(line,
                           "more than six lines: a world file holds six "
                           "numbers (A, D, B, E, C, F), one a line");
    }
    const std::optional<double> value = toolkit::ReadPlainNumber(cell);
    if (!value) {
      throw WorldFileError(line, "\"" + cell.toStdString() +
                                     "\" is not a number (written with \".\" "
                                     "as the decimal point)");
    }
    values[count++] = *value;
  }
  // "1 number" is singular; empty text has no lines and reports 0 numbers.
  if (count < values.size()) {
    throw WorldFileError(0, "holds " + std::to_string(count) +
                                (count == 1 ? " number" : " numbers") +
                                ", not the six of a world file (A, D, B, E, "
                                "C, F, one a line)");
  }
  return {values[0], values[1], values[2], values[3], values[4], values[5]};
}

WorldFile ReadWorldFile(const QString& path) {
  const toolkit::FileContents read =
      toolkit::ReadSmallFile(path, kWorldFileReadLimit);
  // A read failure becomes an error with no line, so Where shows the failure text alone.
  if (!read.ok()) throw WorldFileError(0, read.failure.toStdString());
  return ReadWorldFileText(read.View());
}

ViewFit ViewOfWorldFile(const WorldFile& world, QSize size) {
  // Any rotation term is refused before the spans, with B and D written in shortest text.
  if (world.b != 0 || world.d != 0) {
    ViewFit turned;
    turned.problems.push_back(
        {ViewFitProblem::Kind::kUnusable, false,
         QStringLiteral("rotation terms (B %1, D %2), which a map view "
                        "cannot hold: it has no rotation")
             .arg(MapViewNumberText(world.b), MapViewNumberText(world.d))});
    return turned;
  }
  // The inverse of WorldFileOf: span = A * pixels and offset = A / 2 - C.
  const AxisFit x{world.a * size.width(), world.a / 2 - world.c};
  const AxisFit y{world.e * size.height(), world.e / 2 - world.f};
  return CheckView(x, y);
}

}  // namespace coord_finder
