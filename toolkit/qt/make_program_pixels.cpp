// Decodes a picture for a program to carry already decoded (see
// program_pixels.h), at its own size or scaled to WIDTH x HEIGHT as the
// decoder scales it:
//   make_program_pixels PICTURE OUTPUT [WIDTH HEIGHT]

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <cstdio>

#include "toolkit/qt/program_pixels.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr,
                 "usage: make_program_pixels PICTURE OUTPUT [WIDTH HEIGHT]\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  QImageReader reader(QString::fromLocal8Bit(argv[1]));
  if (argc == 5) {
    reader.setScaledSize(
        QSize(QByteArray(argv[3]).toInt(), QByteArray(argv[4]).toInt()));
  }
  const QImage picture = reader.read();
  if (picture.isNull()) {
    std::fprintf(stderr, "make_program_pixels: cannot decode %s: %s\n", argv[1],
                 qPrintable(reader.errorString()));
    return 1;
  }
  QFile out(QString::fromLocal8Bit(argv[2]));
  const QByteArray bytes = toolkit::EncodePixels(picture);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
      !out.flush()) {
    std::fprintf(stderr, "make_program_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
