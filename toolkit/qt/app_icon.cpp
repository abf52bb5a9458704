#include "toolkit/qt/app_icon.h"

namespace toolkit {

QIcon AppIcon() { return QIcon(QStringLiteral(":/toolkit/app_icon.ico")); }

}  // namespace toolkit
