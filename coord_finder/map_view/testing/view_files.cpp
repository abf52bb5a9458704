/*
 * Writes map view files and their grey pictures to disk for tests.
 */
#include "coord_finder/map_view/testing/view_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace coord_finder::testing {

bool WriteView(const QString& path, const ViewFile& view) {
  // The multi-argument arg fills %1 to %6 in a single pass, so a name containing "%2" is not
  // substituted again.
  const QString text =
      QStringLiteral(
          "<mapview><struct><n>%1</n><p>%2</p><w>%3</w><h>%4</h><x>%5</x>"
          "<y>%6</y></struct></mapview>")
          .arg(view.name, view.picture, QString::number(view.world_width),
               QString::number(view.world_height),
               QString::number(view.offset_x), QString::number(view.offset_y));
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 &&
         file.flush();
}

bool WriteGreyView(const QString& path, const ViewFile& view, QSize pixels) {
  QImage picture(pixels, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  // The picture is saved in the view's folder under its relative name, in a format chosen from
  // that name; the view is written only if the picture was saved.
  return picture.save(QFileInfo(path).dir().filePath(view.picture)) &&
         WriteView(path, view);
}

}  // namespace coord_finder::testing
