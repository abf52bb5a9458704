#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>
#include <cstdint>

#include "coord_finder/map_view/controls.h"
#include "coord_finder/map_view/map_view.h"
#include "toolkit/dialogs.h"

namespace coord_finder {

// Width given to the map picture on load and on fit, and what the window's
// outer height adds to the picture's height. Twips.
inline constexpr float FitWidth = 7000.0f;
inline constexpr float WindowExtraHeight = 810.0f;

// The largest decoded picture accepted, in bytes at four bytes a pixel
// (16384 x 16384 pixels): Qt's readers refuse a file claiming more before
// anything that size is allocated, and a picture that another reader made
// anyway is refused before it is converted for drawing.
inline constexpr std::int64_t kPictureByteLimit = std::int64_t{1} << 30;

// What the user is told when the picture a map view names cannot be loaded.
inline constexpr char kPictureFailed[] = "Error Loading File In DataBase File";

// The part of `path` up to and including its last "/"; empty without one.
QString FolderOf(const QString& path);

// Where the picture named `pic_file` lies: in the map view file's folder,
// unless `pic_file` is a full path. A backslash in the name, as map views
// written on Windows have it, separates folders on every platform.
QString PicturePath(const QString& map_view_path, const QString& pic_file);

// Reads a picture in any format Qt's image plugins know, ready to draw
// scaled without a conversion per paint. Null when the file is missing,
// unreadable or larger than kPictureByteLimit.
QImage LoadPicture(const QString& path);

// A picture read whole, or why it is not.
struct WholePicture {
  QImage picture;   // null on failure, as LoadPicture gives it otherwise
  QString failure;  // empty on success
};

// Reads the picture in `device` (open for reading) as LoadPicture does, but
// refuses a picture cut off, which Qt's readers draw with its missing part
// flat grey. The failure is a whole reason: "the file ends before the
// picture does" when the reader asked for more than the file holds,
// "cannot read the picture: " and the image reader's own words, or that
// the picture is larger than kPictureByteLimit.
WholePicture ReadWholePicture(QIODevice& device);

// The same for the file at `path`; a file that does not open gives the
// system's words.
WholePicture ReadWholePicture(const QString& path);

// Loads the picture that `view` names (relative to the map view file's
// folder) into `main_pic`, sized `width` wide at its own proportions at 0, 0,
// measured through `temp_pic`, and turns the readout on. On failure shows
// "Error Loading File In DataBase File", ends the program through `dialogs`
// and returns false; the caller returns straight after.
bool LoadMapPic(const QString& map_view_path, const MapView& view,
                PictureControl& main_pic, PictureControl& temp_pic, float width,
                int& readout_mode, toolkit::Dialogs& dialogs);

// Sizes `pic` from the natural size `measure` has taken: `width` wide, at
// those proportions, at 0, 0.
void SizeFromMeasure(PictureControl& pic, const PictureControl& measure,
                     float width);

}  // namespace coord_finder
