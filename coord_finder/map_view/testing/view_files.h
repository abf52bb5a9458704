#pragma once

#include <QSize>
#include <QString>

namespace coord_finder::testing {

// What a map view file holds: its name, the picture's file name (relative
// to the view's folder) and the four numbers, written as given.
struct ViewFile {
  QString name = QStringLiteral("v");
  QString picture = QStringLiteral("pic.png");
  double world_width = 0;
  double world_height = 0;
  double offset_x = 0;
  double offset_y = 0;
};

// Writes `view` as a map view file at `path`; false when it cannot.
[[nodiscard]] bool WriteView(const QString& path, const ViewFile& view);

// Writes a grey picture `pixels` large as the view's picture, next to
// `path`, and the view itself at `path`; false when either cannot be
// written.
[[nodiscard]] bool WriteGreyView(const QString& path, const ViewFile& view,
                                 QSize pixels);

}  // namespace coord_finder::testing
