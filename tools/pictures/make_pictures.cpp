// Draws the coordinate finder's start-up picture and the sample map view
// with its picture. Run from anywhere with the repository's root as the
// argument; the outputs are kept in the repository.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "tools/pictures/terrain.h"
#include "tools/tool_usage.h"

namespace {

// Both pictures are drawn at this size.
constexpr int kWidth = 1600;
constexpr int kHeight = 1200;

// World coordinates of the sample: picture spans and offsets.
constexpr int kWorldWidth = 4000;
// With these offsets the grid loops run world X from -2000 to 2000 and Y from -1500 to 1500. The
// same four numbers go into the .mvf, so its view matches the grid labels.
constexpr int kWorldHeight = 3000;
constexpr int kOffsetX = 2000;
constexpr int kOffsetY = 1500;
constexpr int kGridStep = 500;  // world units between grid lines

// Draws a ring and two triangles on a shared base at the centre, 0.44 radius wide: red pointing
// up, pale pointing down. A 60-wide box holding the letter N is centred on x and starts 48 pixels
// above the ring.
void DrawCompass(QPainter& painter, QPointF centre, double radius) {
  painter.setPen(QPen(QColor(250, 240, 210), 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius, radius);
  QPainterPath north;
  north.moveTo(centre + QPointF(0, -radius * 0.9));
  north.lineTo(centre + QPointF(radius * 0.22, 0));
  north.lineTo(centre + QPointF(-radius * 0.22, 0));
  north.closeSubpath();
  painter.fillPath(north, QColor(192, 0, 0));
  QPainterPath south;
  south.moveTo(centre + QPointF(0, radius * 0.9));
  south.lineTo(centre + QPointF(radius * 0.22, 0));
  south.lineTo(centre + QPointF(-radius * 0.22, 0));
  south.closeSubpath();
  painter.fillPath(south, QColor(250, 240, 210));
  QFont font("DejaVu Sans", 28, QFont::Bold);
  painter.setFont(font);
  painter.drawText(QRectF(centre.x() - 30, centre.y() - radius - 48, 60, 40),
                   Qt::AlignCenter, "N");
}

QImage StartupPicture() {
  QImage image = pictures::DrawTerrain(kWidth, kHeight, 0x05a7a11u);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(255, 255, 255, 60), 2));
  // The 100-pixel grid uses <=, so lines lie on both edges too.
  for (int x = 0; x <= kWidth; x += 100) painter.drawLine(x, 0, x, kHeight);
  for (int y = 0; y <= kHeight; y += 100) painter.drawLine(0, y, kWidth, y);
  DrawCompass(painter, QPointF(1380, 980), 110);

  // A translucent dark band behind the text. The title fills its upper 200 pixels and the subtitle
  // sits at 620 to 710, inside the band's 430 to 730.
  painter.fillRect(QRectF(160, 430, 1280, 300), QColor(0, 0, 0, 150));
  painter.setPen(QColor(250, 240, 210));
  painter.setFont(QFont("DejaVu Serif", 110, QFont::Bold));
  painter.drawText(QRectF(160, 430, 1280, 200), Qt::AlignCenter, "Ostrav");
  painter.setFont(QFont("DejaVu Sans", 34));
  painter.drawText(QRectF(160, 620, 1280, 90), Qt::AlignCenter,
                   "File \u2192 Load Map View");
  return image;
}

QImage SamplePicture() {
  QImage image = pictures::DrawTerrain(kWidth, kHeight, 0x1517e5u);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Both come to 0.4 pixels per world unit: 1600 / 4000 and 1200 / 3000.
  const double px_per_x = static_cast<double>(kWidth) / kWorldWidth;
  const double px_per_y = static_cast<double>(kHeight) / kWorldHeight;
  painter.setFont(QFont("DejaVu Sans", 14));
  for (int wx = -kOffsetX; wx <= kWorldWidth - kOffsetX; wx += kGridStep) {
    // For example, wx = 0 gives (0 + 2000) * 0.4 = 800, the middle; -2000 gives 0 and 2000 gives
    // 1600, the two edges.
    const double x = (wx + kOffsetX) * px_per_x;
    // The world's zero lines are drawn brighter than the others: alpha 200 against 90.
    painter.setPen(QPen(QColor(255, 255, 255, wx == 0 ? 200 : 90), 2));
    painter.drawLine(QPointF(x, 0), QPointF(x, kHeight));
    painter.setPen(Qt::white);
    painter.drawText(QPointF(x + 6, 22), QString::number(wx));
  }
  for (int wy = -kOffsetY; wy <= kWorldHeight - kOffsetY; wy += kGridStep) {
    const double y = (wy + kOffsetY) * px_per_y;
    painter.setPen(QPen(QColor(255, 255, 255, wy == 0 ? 200 : 90), 2));
    painter.drawLine(QPointF(0, y), QPointF(kWidth, y));
    painter.setPen(Qt::white);
    // Each Y label sits 6 pixels in from the left edge and 6 above its line.
    painter.drawText(QPointF(6, y - 6), QString::number(wy));
  }
  DrawCompass(painter, QPointF(1480, 1080), 70);
  return image;
}

// True only when the file opens and every byte is written.
bool WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (tools::IsUsageError({"make_pictures", "REPOSITORY_ROOT"}, argc, argv)) {
    return tools::kExitUsage;
  }
  // Falls back to the offscreen platform only when the caller has not chosen one. This must happen
  // before QGuiApplication is built, and that object must exist before fonts are used for the
  // text.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  const QDir root(QString::fromLocal8Bit(argv[1]));
  // Only samples is created; coord_finder/viewer_window must already exist under the root for
  // startup.jpg to be saved.
  root.mkpath("samples");

  const QString startup =
      root.filePath("coord_finder/viewer_window/startup.jpg");
  const QString sample = root.filePath("samples/ostrav_isle.jpg");
  const QString map_view = root.filePath("samples/ostrav_isle.mvf");
  // The picture is named by file name alone, and it is written into the same samples folder as the
  // .mvf.
  const QByteArray mvf =
      "<?xml version=\"1.0\"?>\n"
      "<mapview>\n"
      "  <struct>\n"
      "    <name>Isle of Ostrav</name>\n"
      "    <picture>ostrav_isle.jpg</picture>\n"
      "    <worldwidth>" +
      QByteArray::number(kWorldWidth) +
      "</worldwidth>\n"
      "    <worldheight>" +
      QByteArray::number(kWorldHeight) +
      "</worldheight>\n"
      "    <offsetx>" +
      QByteArray::number(kOffsetX) +
      "</offsetx>\n"
      "    <offsety>" +
      QByteArray::number(kOffsetY) +
      "</offsety>\n"
      "  </struct>\n"
      "</mapview>\n";

  // && stops at the first failure, so earlier files can be left written while later ones are not.
  const bool is_done = StartupPicture().save(startup, "JPEG", 90) &&
                       SamplePicture().save(sample, "JPEG", 90) &&
                       WriteText(map_view, mvf);
  if (!is_done) {
    std::fprintf(stderr, "make_pictures: could not write the pictures\n");
    return 1;
  }
  return 0;
}
