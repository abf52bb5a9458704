#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace toolkit {

// Pictures the programs carry already decoded, so that a start reads them
// without an image decoder: Qt looks through every image-format plugin it
// has before it decodes anything, which costs a start more than the
// decoding itself.
//
// The form: "MVSP" (opaque) or "MVSA" (with alpha), then width, height and
// bytes per line as 32-bit little-endian numbers, then the lines as RGB32
// or premultiplied ARGB32.
QByteArray EncodePixels(const QImage& image);

// The picture in `size` bytes at `data`, which must stay as long as the
// program (the picture is drawn from them in place where they are aligned
// for it). Null for bytes of any other form.
QImage ProgramPixels(const uchar* data, qsizetype size);

// The picture compiled in at `resource` (left uncompressed by the build),
// or null when there is none of that form there.
QImage ResourcePixels(const QString& resource);

}  // namespace toolkit
