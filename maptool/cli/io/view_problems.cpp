/*
 * Explains why a map view or a picture cannot be used, by going over the same steps the coordinate
 * finder takes so that its messages match the finder's refusals. WhyNoSixValues reads the file
 * with the finder's bounded reader, then checks it as XML, then its root, then its first <struct>,
 * and stops at the first fault. ReadPicture loads a picture from a file or from standard input and
 * throws CommandError when it does not decode.
 */
#include "maptool/cli/io/view_problems.h"

#include <QBuffer>
#include <QByteArray>
#include <QDomDocument>
#include <QImage>
#include <QImageReader>
#include <QXmlStreamReader>
#include <cstdint>

#include "coord_finder/map_view/pictures.h"
#include "coord_finder/map_view/xml.h"
#include "maptool/cli/io/console.h"
#include "maptool/cli/io/map_input.h"
#include "toolkit/core/platform/platform.h"
#include "toolkit/core/read_file.h"

namespace maptool {
namespace {

constexpr int kValueCount = 6;

// A picture file holds less than it decodes to; one as large as the decoded
// limit is no picture the coordinate finder takes.
constexpr toolkit::ReadLimit kPictureReadLimit = {
    coord_finder::kPictureByteLimit, "a picture can be"};

}  // namespace

std::string WhyNoSixValues(const QString& path) {
  const toolkit::FileContents contents = coord_finder::ReadMapViewFile(path);
  if (!contents.ok()) return contents.failure.toStdString();
  QByteArray bytes = contents.View().toByteArray();
  QBuffer file(&bytes);
  file.open(QIODevice::ReadOnly);
  // Parsed as the finder parses it, so that the same files fail.
  QXmlStreamReader reader(&file);
  QDomDocument document;
  QString error;
  int line = 0;
  int column = 0;
  if (!document.setContent(&reader, false, &error, &line, &column)) {
    return "not a map view: not XML (line " + std::to_string(line) +
           ", column " + std::to_string(column) + ": " + error.toStdString() +
           ")";
  }
  const QDomElement root = document.documentElement();
  if (root.tagName() != QLatin1String("mapview")) {
    return "not a map view: its root is <" + root.tagName().toStdString() +
           ">, not <mapview>";
  }
  const QDomElement first_struct =
      root.firstChildElement(QStringLiteral("struct"));
  if (first_struct.isNull()) return "not a map view: no <struct> in <mapview>";
  // Every child node counts, not only elements; more than six is accepted.
  const int count = first_struct.childNodes().size();
  if (count < kValueCount) {
    return "not a map view: its <struct> holds " + std::to_string(count) +
           (count == 1 ? " value" : " values") + ", not 6";
  }
  return {};
}

QImage ReadPicture(const QString& path) {
  coord_finder::WholePicture whole;
  if (IsStandardStream(path)) {
    // A pipe cannot be read twice: read whole, then decoded in memory.
    const toolkit::FileContents contents = toolkit::ReadToEnd(
        toolkit::platform::kStandardInput, kPictureReadLimit);
    if (!contents.ok()) {
      throw CommandError(InputName(path), contents.failure.toStdString());
    }
    QByteArray bytes = contents.View().toByteArray();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    whole = coord_finder::ReadWholePicture(buffer);
  } else {
    // Opening is tried first, so that a file that cannot be opened gets the system's reason rather
    // than a decoding failure.
    const QString unopened = toolkit::OpenFailure(path);
    if (!unopened.isEmpty()) throw CommandError(path, unopened.toStdString());
    whole = coord_finder::ReadWholePicture(path);
  }
  // A null picture means the load failed, and the finder's own failure text is passed on.
  if (whole.picture.isNull()) {
    throw CommandError(InputName(path), whole.failure.toStdString());
  }
  return whole.picture;
}

}  // namespace maptool
