#include "coord_finder/viewer_window/startup_picture.h"

#include <QByteArray>
#include <QImageReader>
#include <QResource>
#include <QtEndian>
#include <cstring>

namespace coord_finder {
namespace {

constexpr char kPixels[] = ":/viewer/startup.pixels";
constexpr char kMagic[] = "MVSP";
constexpr int kHeader = 16;

void PutNumber(QByteArray& bytes, int offset, qint32 value) {
  qToLittleEndian(value, bytes.data() + offset);
}

qint32 Number(const char* bytes) { return qFromLittleEndian<qint32>(bytes); }

}  // namespace

QImage DecodeStartupPicture(const QString& jpeg, QSize size) {
  QImageReader reader(jpeg, "jpg");
  reader.setScaledSize(size);
  return reader.read();
}

QByteArray EncodePixels(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const auto line = static_cast<qsizetype>(rgb.width()) * 4;
  QByteArray bytes(kHeader + line * rgb.height(), '\0');
  std::memcpy(bytes.data(), kMagic, 4);
  PutNumber(bytes, 4, rgb.width());
  PutNumber(bytes, 8, rgb.height());
  PutNumber(bytes, 12, static_cast<qint32>(line));
  for (int y = 0; y < rgb.height(); ++y) {
    std::memcpy(bytes.data() + kHeader + y * line, rgb.constScanLine(y),
                static_cast<std::size_t>(line));
  }
  return bytes;
}

QImage ProgramPixels(const uchar* data, qsizetype size) {
  const auto* bytes = reinterpret_cast<const char*>(data);
  if (size < kHeader || std::memcmp(bytes, kMagic, 4) != 0) return {};
  const qint32 width = Number(bytes + 4);
  const qint32 height = Number(bytes + 8);
  const qint32 line = Number(bytes + 12);
  if (width <= 0 || height <= 0 || line != width * 4 ||
      size != kHeader + qsizetype{line} * height) {
    return {};
  }
  const uchar* pixels = data + kHeader;
  if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0) {
    return QImage(pixels, width, height, line, QImage::Format_RGB32);
  }
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    std::memcpy(image.scanLine(y), pixels + qsizetype{y} * line,
                static_cast<std::size_t>(line));
  }
  return image;
}

QImage StartupPicture(QSize size) {
  const QResource pixels(QString::fromLatin1(kPixels));
  if (pixels.isValid() &&
      pixels.compressionAlgorithm() == QResource::NoCompression) {
    const QImage decoded = ProgramPixels(pixels.data(), pixels.size());
    if (decoded.size() == size) return decoded;
  }
  return DecodeStartupPicture(QString::fromLatin1(kStartupJpeg), size);
}

}  // namespace coord_finder
