#pragma once

#include <QByteArray>
#include <QImage>

namespace icon {

// Size of the one icon we carry: 32 x 32 pixels, 24 bits per pixel.
inline constexpr int kIconSide = 32;
inline constexpr int kIcoFileSize = 3262;

// A single-image .ico file: the 6-byte directory, one 16-byte entry, a
// 40-byte bitmap header (height doubled for the AND mask), the pixels
// bottom-up as BGR and an all-opaque AND mask. `image` must be 32 x 32.
QByteArray EncodeIco24(const QImage& image);

}  // namespace icon
