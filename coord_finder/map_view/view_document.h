#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace coord_finder {

// A map view document with the six values of `values` (name, picture, world
// width and height, X and Y offset), except that the picture is
// `picture_path` written relative to the folder of `view_path`, where the
// document will be saved: the coordinate finder looks the picture up there.
// With `view_path` "-" (standard output) the picture's full path is written,
// and with `picture_path` empty (a picture with no file) none.
QByteArray MapViewDocument(const std::array<QString, 6>& values,
                           const QString& view_path,
                           const QString& picture_path);

// The shortest text in the map view's number notation that reads back as
// exactly `value`, so a written view means to the coordinate finder what
// was computed.
QString MapViewNumberText(double value);

// `value` with 17 significant digits, "." as the decimal point whatever
// the locale, as files for GIS programs carry numbers: every bit, in the
// form those programs expect.
QString FullDigitsText(double value);

}  // namespace coord_finder
