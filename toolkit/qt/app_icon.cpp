/*
 * Builds the window icon from pixel data stored among the program's resources.
 */
#include "toolkit/qt/app_icon.h"

#include <QPixmap>

#include "toolkit/qt/program_pixels.h"

namespace toolkit {

QIcon AppIcon() {
  return QIcon(QPixmap::fromImage(
      ResourcePixels(QStringLiteral(":/toolkit/app_icon.pixels"))));
}

}  // namespace toolkit
