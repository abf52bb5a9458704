#pragma once

#include <QIcon>

namespace toolkit {

// The 32 x 32 icon that both programs' windows carry, and its file.
QIcon AppIcon();
inline constexpr char kAppIconFile[] = ":/toolkit/app_icon.ico";

}  // namespace toolkit
