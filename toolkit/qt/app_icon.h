#pragma once

#include <QIcon>

namespace toolkit {

// The 32 x 32 icon that both programs' windows carry.
QIcon AppIcon();

}  // namespace toolkit
