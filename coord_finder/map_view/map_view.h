#pragma once

#include <QString>

namespace coord_finder {

// The six values of the loaded map view file, kept as the text read; every
// use converts the four numbers afresh (ReadMapViewNumber).
struct MapView {
  QString MapName;
  QString PicFile;
  QString WorldWidth;
  QString WorldHeight;
  QString OffsetX;
  QString OffsetY;
};

// Readout states: nothing loaded yet, following the pointer, frozen.
inline constexpr int kReadoutOff = 0;
inline constexpr int kReadoutLive = 1;
inline constexpr int kReadoutFrozen = -1;

}  // namespace coord_finder
