#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace coord_finder {

// The start-up picture's control, `Bg`, is this many twips on each side.
inline constexpr float kStartupPictureTwips = 4260.0f;

// The start-up picture carried in the program: a 1600 x 1200 JPEG.
inline constexpr char kStartupJpeg[] = ":/viewer/startup.jpg";

// The JPEG at `jpeg` decoded straight to `size` pixels (the decoder scales
// as it goes), as the start-up control shows it.
QImage DecodeStartupPicture(const QString& jpeg, QSize size);

// The start-up picture at `size` pixels. At the size it has on a screen of
// 96 dots per inch it comes from the copy that the build decoded from the
// same JPEG, so that a start skips the JPEG decoder and its plugin; at any
// other size it is decoded now.
QImage StartupPicture(QSize size);

}  // namespace coord_finder
