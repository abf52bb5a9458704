#include "maptool/cli/io/view_problems.h"

#include <unistd.h>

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
#include "toolkit/core/read_file.h"

namespace maptool {
namespace {

constexpr int kValueCount = 6;

// A picture file holds less than it decodes to; one as large as the decoded
// limit is no picture the coordinate finder takes.
constexpr toolkit::ReadLimit kPictureReadLimit = {
    coord_finder::kPictureByteLimit, "a picture can be"};

std::string PictureTooLarge(const QSize& size) {
  return "the picture is " + std::to_string(size.width()) + " x " +
         std::to_string(size.height()) +
         " pixels, more than the coordinate finder takes (16384 x 16384)";
}

bool IsTooLarge(const QSize& size) {
  return std::int64_t{size.width()} * size.height() * 4 >
         coord_finder::kPictureByteLimit;
}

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
  const int count = first_struct.childNodes().size();
  if (count < kValueCount) {
    return "not a map view: its <struct> holds " + std::to_string(count) +
           (count == 1 ? " value" : " values") + ", not 6";
  }
  return {};
}

std::string WhyNoPicture(const QString& path) {
  const QString unopened = toolkit::OpenFailure(path);
  if (!unopened.isEmpty()) return unopened.toStdString();
  QImageReader reader(path);
  reader.setAllocationLimit(
      static_cast<int>(coord_finder::kPictureByteLimit >> 20));
  // The header alone tells the size, before anything that large is read.
  const QSize size = reader.size();
  if (size.isValid() && IsTooLarge(size)) return PictureTooLarge(size);
  QImage picture;
  if (!reader.read(&picture)) {
    return "cannot read the picture: " + reader.errorString().toStdString();
  }
  if (IsTooLarge(picture.size())) return PictureTooLarge(picture.size());
  return {};
}

QImage ReadPicture(const QString& path) {
  QImage picture = coord_finder::LoadPicture(path);
  if (picture.isNull()) {
    const std::string why = WhyNoPicture(path);
    throw CommandError(path, why.empty() ? "cannot read the picture" : why);
  }
  return picture;
}

QSize PictureSize(const QString& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QImageReader reader;
  if (IsStandardStream(path)) {
    // A pipe cannot be read twice: read whole, then measured in memory.
    toolkit::FileContents contents =
        toolkit::ReadToEnd(STDIN_FILENO, kPictureReadLimit);
    if (!contents.ok()) {
      throw CommandError(InputName(path), contents.failure.toStdString());
    }
    bytes = contents.View().toByteArray();
    buffer.open(QIODevice::ReadOnly);
    reader.setDevice(&buffer);
  } else {
    const QString unopened = toolkit::OpenFailure(path);
    if (!unopened.isEmpty()) throw CommandError(path, unopened.toStdString());
    reader.setFileName(path);
  }
  const QSize size = reader.size();
  if (size.isEmpty()) {
    throw CommandError(InputName(path), "cannot read the picture: " +
                                            reader.errorString().toStdString());
  }
  if (IsTooLarge(size))
    throw CommandError(InputName(path), PictureTooLarge(size));
  return size;
}

}  // namespace maptool
