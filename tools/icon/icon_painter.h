#pragma once

#include <QImage>

namespace icon {

// The programs' icon: a red map pin standing on a square grid.
QImage DrawAppIcon();

}  // namespace icon
