/*
 * Writes and reads a raw picture form: a 16-byte header of a four-byte tag and three little-endian
 * 32-bit numbers, then the lines end to end. EncodePixels copies each line into it; ProgramPixels
 * accepts bytes only when the header agrees exactly with their size, and ResourcePixels hands it
 * an uncompressed resource.
 */
#include "toolkit/qt/program_pixels.h"

#include <QResource>
#include <QtEndian>
#include <cstring>

namespace toolkit {
namespace {

constexpr char kOpaque[] = "MVSP";
constexpr char kAlpha[] = "MVSA";
constexpr int kHeader = 16;

void PutNumber(QByteArray& bytes, int offset, qint32 value) {
  qToLittleEndian(value, bytes.data() + offset);
}

qint32 Number(const char* bytes) { return qFromLittleEndian<qint32>(bytes); }

}  // namespace

QByteArray EncodePixels(const QImage& image) {
  const bool has_alpha = image.hasAlphaChannel();
  const QImage pixels = image.convertToFormat(
      has_alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  // Both formats use four bytes per pixel: 100 pixels wide gives a line of 400, and 50 lines give
  // 16 + 20000 bytes in all.
  const auto line = static_cast<qsizetype>(pixels.width()) * 4;
  QByteArray bytes(kHeader + line * pixels.height(), '\0');
  std::memcpy(bytes.data(), has_alpha ? kAlpha : kOpaque, 4);
  PutNumber(bytes, 4, pixels.width());
  PutNumber(bytes, 8, pixels.height());
  PutNumber(bytes, 12, static_cast<qint32>(line));
  for (int y = 0; y < pixels.height(); ++y) {
    std::memcpy(bytes.data() + kHeader + y * line, pixels.constScanLine(y),
                static_cast<std::size_t>(line));
  }
  return bytes;
}

QImage ProgramPixels(const uchar* data, qsizetype size) {
  const auto* bytes = reinterpret_cast<const char*>(data);
  // Checked before the header is read, so short input is never read past its end.
  if (size < kHeader) return {};
  QImage::Format format = QImage::Format_Invalid;
  if (std::memcmp(bytes, kOpaque, 4) == 0) format = QImage::Format_RGB32;
  if (std::memcmp(bytes, kAlpha, 4) == 0) {
    format = QImage::Format_ARGB32_Premultiplied;
  }
  const qint32 width = Number(bytes + 4);
  const qint32 height = Number(bytes + 8);
  const qint32 line = Number(bytes + 12);
  // The size must match exactly: width 3 and height 2 need a line of 12 and 16 + 24 = 40 bytes,
  // and one byte more or less gives null.
  if (format == QImage::Format_Invalid || width <= 0 || height <= 0 ||
      line != qsizetype{width} * 4 ||
      size != kHeader + qsizetype{line} * height) {
    return {};
  }
  const uchar* pixels = data + kHeader;
  // QImage reads the pixels as 32-bit words in place, so only aligned bytes are wrapped without a
  // copy; otherwise each line is copied into an image of its own.
  if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0) {
    return QImage(pixels, width, height, line, format);
  }
  QImage image(width, height, format);
  for (int y = 0; y < height; ++y) {
    std::memcpy(image.scanLine(y), pixels + qsizetype{y} * line,
                static_cast<std::size_t>(line));
  }
  return image;
}

QImage ResourcePixels(const QString& resource) {
  const QResource pixels(resource);
  // Compressed resource bytes are not in the form itself.
  if (!pixels.isValid() ||
      pixels.compressionAlgorithm() != QResource::NoCompression) {
    return {};
  }
  return ProgramPixels(pixels.data(), pixels.size());
}

}  // namespace toolkit
