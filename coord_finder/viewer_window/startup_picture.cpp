/*
 * Supplies the start-up picture at a requested size, using the prebuilt pixel copy from resources
 * when it fits and otherwise decoding the carried JPEG.
 */
#include "coord_finder/viewer_window/startup_picture.h"

#include <QImageReader>

#include "toolkit/qt/program_pixels.h"

namespace coord_finder {

QImage DecodeStartupPicture(const QString& jpeg, QSize size) {
  QImageReader reader(jpeg, "jpg");
  reader.setScaledSize(size);
  return reader.read();
}

QImage StartupPicture(QSize size) {
  const QImage decoded =
      toolkit::ResourcePixels(QStringLiteral(":/viewer/startup.pixels"));
  // A null copy, or one of any other size, falls through to decoding the JPEG at the asked size.
  if (!decoded.isNull() && decoded.size() == size) return decoded;
  return DecodeStartupPicture(QString::fromLatin1(kStartupJpeg), size);
}

}  // namespace coord_finder
