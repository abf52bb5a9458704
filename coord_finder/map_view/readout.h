#pragma once

#include <QLocale>
#include <QString>

#include "coord_finder/map_view/controls.h"
#include "coord_finder/map_view/map_view.h"
#include "toolkit/dialogs.h"

namespace coord_finder {

// World coordinate at `pos` twips along an axis of a picture `size` twips
// long: span * (pos / size rounded to single precision) - offset.
double WorldAt(double span, double offset, float pos, float size);

// Where world coordinate `world` lies along an axis of a picture `size` long
// (twips, pixels: any unit): world * s + offset * s with s = size / span,
// summed in that order, as the marker is placed. The inverse of WorldAt: at
// that position the readout shows `world` again, up to rounding.
double PictureAt(double span, double offset, double world, double size);

// The readout texts for a pointer at x, y twips from the picture's corner,
// shown in `locale`.
QString ReadoutX(const MapView& view, float x, float picture_width,
                 const QLocale& locale = QLocale::system());
QString ReadoutY(const MapView& view, float y, float picture_height,
                 const QLocale& locale = QLocale::system());

// A double-click freezes a live readout and resumes a frozen one; before any
// load it stays off.
void ToggleReadout(int& readout_mode);

// Asks for a world X and Y ("X Cord", then "Y Cord", always both) and
// centres `shape` on that spot of `pic`. Does nothing unless both answers
// are numeric.
void MarkCord(ShapeControl& shape, const PictureControl& pic,
              const MapView& view, toolkit::Dialogs& dialogs);

}  // namespace coord_finder
