// Draws the programs' icon and writes it as a single-image 24-bit .ico.
// Usage: make_app_icon <output.ico>

#include <QFile>
#include <cstdio>

#include "tools/icon/ico_writer.h"
#include "tools/icon/icon_painter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.ico>\n", argv[0]);
    return 2;
  }
  const QByteArray bytes = icon::EncodeIco24(icon::DrawAppIcon());
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
