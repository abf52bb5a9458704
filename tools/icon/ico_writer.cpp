/*
 * Serialises a 32 x 32 image into a single-image 24-bit .ico: a directory, one entry, a bitmap
 * info header, the colour rows bottom-up as blue, green, red, and a zeroed AND mask that leaves
 * every pixel opaque. PutWord and PutDword write each number little-endian. The sizes chain
 * together: 96-byte rows give 3072 pixel bytes, and the 128-byte mask brings the image to 3240.
 * With the 22 header bytes the file is 3262.
 */
#include "tools/icon/ico_writer.h"

#include <QColor>
#include <cstdint>
#include <stdexcept>

namespace icon {
namespace {

constexpr int kDirectorySize = 6;
constexpr int kEntrySize = 16;
constexpr int kInfoHeaderSize = 40;
// 32 pixels times 3 bytes is 96, a multiple of four, so colour rows need no padding.
constexpr int kRowBytes = kIconSide * 3;  // 96: already a multiple of four
constexpr int kPixelBytes = kRowBytes * kIconSide;
// One bit per pixel, each row padded to four bytes.
constexpr int kMaskBytes = 4 * kIconSide;
constexpr int kImageBytes = kInfoHeaderSize + kPixelBytes + kMaskBytes;

void PutWord(QByteArray& out, std::uint16_t value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>(value >> 8));
}

void PutDword(QByteArray& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.append(static_cast<char>((value >> shift) & 0xFF));
  }
}

}  // namespace

QByteArray EncodeIco24(const QImage& image) {
  if (image.width() != kIconSide || image.height() != kIconSide) {
    throw std::invalid_argument("the icon must be 32 x 32 pixels");
  }
  QByteArray out;
  out.reserve(kIcoFileSize);

  PutWord(out, 0);  // reserved
  PutWord(out, 1);  // type: icon
  PutWord(out, 1);  // one image

  out.append(static_cast<char>(kIconSide));
  out.append(static_cast<char>(kIconSide));
  out.append('\0');  // no palette
  out.append('\0');  // reserved
  PutWord(out, 1);   // planes
  PutWord(out, 24);  // bits per pixel
  PutDword(out, kImageBytes);
  // The image starts right after the directory and its one entry, at byte 22.
  PutDword(out, kDirectorySize + kEntrySize);

  PutDword(out, kInfoHeaderSize);
  PutDword(out, kIconSide);
  PutDword(out, 2 * kIconSide);  // colour rows plus mask rows
  PutWord(out, 1);
  PutWord(out, 24);
  PutDword(out, 0);  // no compression
  // 3072 colour bytes plus 128 mask bytes gives 3200.
  PutDword(out, kPixelBytes + kMaskBytes);
  PutDword(out, 0);
  PutDword(out, 0);
  PutDword(out, 0);
  PutDword(out, 0);

  // Rows go out from the last to the first, as the bottom-up header height expects.
  for (int y = kIconSide - 1; y >= 0; --y) {
    for (int x = 0; x < kIconSide; ++x) {
      const QColor colour = image.pixelColor(x, y);
      out.append(static_cast<char>(colour.blue()));
      out.append(static_cast<char>(colour.green()));
      out.append(static_cast<char>(colour.red()));
    }
  }
  out.append(QByteArray(kMaskBytes, '\0'));
  return out;
}

}  // namespace icon
