// Decodes the start-up picture at the size its control has on a screen of
// 96 dots per inch, for the program to carry pre-decoded:
//   make_startup_pixels STARTUP_JPEG OUTPUT

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "coord_finder/viewer_window/startup_picture.h"
#include "toolkit/twips.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_startup_pixels STARTUP_JPEG OUTPUT\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  const int side = toolkit::TwipsToPixels(coord_finder::kStartupPictureTwips);
  const QImage picture = coord_finder::DecodeStartupPicture(
      QString::fromLocal8Bit(argv[1]), QSize(side, side));
  if (picture.isNull()) {
    std::fprintf(stderr, "make_startup_pixels: cannot decode %s\n", argv[1]);
    return 1;
  }
  QFile out(QString::fromLocal8Bit(argv[2]));
  const QByteArray bytes = coord_finder::EncodePixels(picture);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
      !out.flush()) {
    std::fprintf(stderr, "make_startup_pixels: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
