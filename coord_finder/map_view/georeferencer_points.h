#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

#include "coord_finder/map_view/pins.h"
#include "coord_finder/map_view/pins_file.h"

namespace coord_finder {

// The points file of a GIS georeferencer (QGIS writes NAME.points): an
// optional "#CRS:" line, then this header and one row a control point: its
// world X and Y (mapX, mapY), its place on the picture as column and
// negated row (sourceX, sourceY = -row), whether it is used (enable, 1 or
// 0), and its residual in pixels (dX, dY, residual).
inline constexpr char kGeoreferencerHeader[] =
    "mapX,mapY,sourceX,sourceY,enable,dX,dY,residual";

// The points of `text`, either a georeferencer's points file (its first
// line "#CRS:" or a header that begins with mapX) or a pins file as the
// coordinate finder saves it. A georeferencer's row with enable 0 is left
// out. Throws PinsFileError, with the line and column, for anything else;
// `row_errors` as for ReadPinsText.
std::vector<PinRow> ReadPointsText(
    QByteArrayView text, std::vector<PinsFileError>* row_errors = nullptr);

// Reads the points file at `path` as ReadPinsFile reads a pins file, of
// either kind.
std::vector<PinRow> ReadPointsFile(
    const QString& path, std::vector<PinsFileError>* row_errors = nullptr);

// A georeferencer's points file for `pins`, every row enabled, with the
// residuals of `fit` in pixels where it is usable (empty cells where not);
// numbers with 17 significant digits and "." as the decimal point.
QByteArray GeoreferencerText(const std::vector<Pin>& pins, const PinsFit& fit);

}  // namespace coord_finder
