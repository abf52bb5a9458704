#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <QString>
#include <vector>

#include "coord_finder/map_view/pins.h"
#include "toolkit/core/read_file.h"
#include "toolkit/core/sheets/sheet_error.h"

namespace coord_finder {

// The pins of a map view are saved beside it as NAME.pins.csv: a header
// "px,py,x,y,spawn", then one row a pin: its place in picture pixels, its
// world X and Y, and the spawn it was taken from (empty for a typed pin),
// every number with "." as the decimal point and every bit it has.
inline constexpr char kPinsHeader[] = "px,py,x,y,spawn";

// A pins file is a few lines a pin; anything near this is no pins file.
inline constexpr toolkit::ReadLimit kPinsReadLimit{qint64{4} << 20,
                                                   "a pins file can be"};

// The pins file beside the map view at `view_path`: its name without the
// extension, then ".pins.csv".
QString PinsFilePath(const QString& view_path);

// The pins file's text for `pins`.
QByteArray PinsFileText(const std::vector<Pin>& pins);

// A pins file that cannot be read, or one of its rows: the one error of
// every sheet, so that the pins file names a bad row as maptool names a
// sheet's.
using PinsFileError = toolkit::SheetError;

// One pin as a row of the file holds it, with the line it is on.
struct PinRow {
  Pin pin;
  int line = 0;
};

// Reads a pins file's text: CSV as every sheet is read (a header naming
// px, py, x and y, and spawn if wanted, in any order; ";" sheets with a
// decimal comma too), with the sheets' number rules. Throws
// PinsFileError for anything else; with `row_errors`, a bad row's error is
// added there instead and the rows after it are read on.
std::vector<PinRow> ReadPinsText(
    QByteArrayView text, std::vector<PinsFileError>* row_errors = nullptr);

// Reads the pins file at `path` through the one bounded read of a small
// file (no pipe or device, at most kPinsReadLimit). Throws PinsFileError,
// line 0, when it cannot be read. `bytes`, where given, receives what was
// read, for a caller that later tells whether the file has changed;
// `row_errors` as for ReadPinsText.
std::vector<PinRow> ReadPinsFile(
    const QString& path, QByteArray* bytes = nullptr,
    std::vector<PinsFileError>* row_errors = nullptr);

}  // namespace coord_finder
