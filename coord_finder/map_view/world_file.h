#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <QString>
#include <stdexcept>
#include <string>

#include "coord_finder/map_view/axis_fit.h"
#include "coord_finder/map_view/view_fit.h"
#include "toolkit/core/read_file.h"

namespace coord_finder {

// A world file: the six numbers that GIS programs read beside a picture to
// place it in the world. At the centre of pixel column `col`, row `row`:
// X = A * col + B * row + C, Y = D * col + E * row + F. The file holds them
// one a line in the order A, D, B, E, C, F.
struct WorldFile {
  double a = 0;
  double d = 0;
  double b = 0;
  double e = 0;
  double c = 0;
  double f = 0;

  bool operator==(const WorldFile&) const = default;
};

// A world file is six short lines; anything near this is none.
inline constexpr toolkit::ReadLimit kWorldFileReadLimit{qint64{64} << 10,
                                                        "a world file can be"};

// Where the world file of the picture at `picture_path` lies, by the usual
// convention: the picture's name with its extension's first and last
// letters and "w" (".png" gives ".pgw", ".jpg" ".jgw", ".tif" ".tfw"), or
// ".wld" where the extension is shorter than three letters.
QString WorldFilePath(const QString& picture_path);

// The world file found beside the picture at `picture_path`: the one named
// by WorldFilePath, or else the picture's name with ".wld", as GIS programs
// look for it. Empty when neither is there.
QString FindWorldFile(const QString& picture_path);

// The world file of a view with `x` and `y` on a picture `size` pixels
// large: A = world width / width, E = world height / height, no rotation,
// and C, F the world coordinates of the top-left pixel's centre.
WorldFile WorldFileOf(const AxisFit& x, const AxisFit& y, QSize size);

// The file's text: each number with 17 significant digits and "." as the
// decimal point, whatever the locale, one a line.
QByteArray WorldFileText(const WorldFile& world);

// A world file that cannot be read: the line of the trouble (0 for the
// whole file).
class WorldFileError : public std::runtime_error {
 public:
  WorldFileError(int line, const std::string& message)
      : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }
  // "line 3: <what>", or what alone for the whole file.
  std::string Where() const;

 private:
  int line_;
};

// Reads a world file's text: six numbers one a line ("." as the decimal
// point, an exponent allowed), blank lines after them allowed. Throws
// WorldFileError for anything else.
WorldFile ReadWorldFileText(QByteArrayView text);

// Reads the world file at `path` through the bounded read of a small file;
// throws WorldFileError, line 0, when it cannot be read.
WorldFile ReadWorldFile(const QString& path);

// The view `world` gives a picture `size` pixels large, by the one rule for
// a usable view (CheckView): world width A * width, X offset A / 2 - C,
// and so for the height. A world file that turns the picture (B or D not 0)
// gives none; its problem says so, worded to follow "gives".
ViewFit ViewOfWorldFile(const WorldFile& world, QSize size);

}  // namespace coord_finder
