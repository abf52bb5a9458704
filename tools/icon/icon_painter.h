#pragma once

#include <QImage>
#include <array>

namespace icon {

// The programs' icon: a red map pin standing on a square grid, at the 32
// pixels of the .ico compiled into the programs.
QImage DrawAppIcon();

// The same icon drawn afresh at `side` pixels, its grid lines snapped to
// whole pixels, rather than scaled from another size.
QImage DrawAppIcon(int side);

// The sizes installed into the desktop's icon theme (hicolor).
inline constexpr std::array<int, 7> kThemeSides = {16, 24,  32, 48,
                                                   64, 128, 256};

}  // namespace icon
