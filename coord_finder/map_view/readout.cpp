/*
 * Converts between picture positions and world coordinates for a map view's readout and marker.
 * WorldAt and PictureAt are inverse maps along one axis. The readout functions parse the view's
 * span and offset text before calling WorldAt, and MarkCord parses typed coordinates and places
 * the marker with PictureAt.
 */
#include "coord_finder/map_view/readout.h"

#include "coord_finder/map_view/numbers.h"
#include "toolkit/core/conversions.h"

namespace coord_finder {

double WorldAt(double span, double offset, float pos, float size) {
  // The fraction is rounded to float before scaling. For example, span 800, offset 400 and pos 100
  // of size 400 give 0.25, then 200 - 400 = -200.
  const float fraction = pos / size;
  return span * fraction - offset;
}

double PictureAt(double span, double offset, double world, double size) {
  // This is the inverse of WorldAt's example: the scale is 400 / 800 = 0.5, so -200 * 0.5 + 400 *
  // 0.5 gives 100 back.
  const double scale = size / span;
  return world * scale + offset * scale;
}

namespace {

QString ReadoutText(const QString& span, const QString& offset, float pos,
                    float size, const QLocale& locale) {
  return toolkit::NumberToText(
      WorldAt(MapViewNumber(span, locale), MapViewNumber(offset, locale), pos,
              size),
      locale);
}

}  // namespace

QString ReadoutX(const MapView& view, float x, float picture_width,
                 const QLocale& locale) {
  return ReadoutText(view.WorldWidth, view.OffsetX, x, picture_width, locale);
}

QString ReadoutY(const MapView& view, float y, float picture_height,
                 const QLocale& locale) {
  return ReadoutText(view.WorldHeight, view.OffsetY, y, picture_height, locale);
}

// Negation flips a mode's sign, and a zero mode stays zero.
void ToggleReadout(int& readout_mode) { readout_mode = -readout_mode; }

void MarkCord(ShapeControl& shape, const PictureControl& pic,
              const MapView& view, toolkit::Dialogs& dialogs) {
  const QString x_text = QString::fromStdString(dialogs.InputBox("X Cord"));
  const QString y_text = QString::fromStdString(dialogs.InputBox("Y Cord"));
  // Both boxes are asked before either answer is checked, and a non-numeric answer leaves the
  // shape unmoved.
  if (!toolkit::IsNumeric(x_text) || !toolkit::IsNumeric(y_text)) return;
  const double x = toolkit::TextToDouble(x_text);
  const double y = toolkit::TextToDouble(y_text);

  // Adding pic.Left turns a picture position into the container's, and subtracting half the
  // shape's width puts the shape's centre, not its corner, on the spot.
  shape.Left =
      static_cast<float>((PictureAt(MapViewNumber(view.WorldWidth),
                                    MapViewNumber(view.OffsetX), x, pic.Width) +
                          pic.Left) -
                         double{shape.Width} / 2);
  shape.Top = static_cast<float>(
      (PictureAt(MapViewNumber(view.WorldHeight), MapViewNumber(view.OffsetY),
                 y, pic.Height) +
       pic.Top) -
      double{shape.Height} / 2);
  shape.Visible = true;
}

}  // namespace coord_finder
