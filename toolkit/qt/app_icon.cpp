#include "toolkit/qt/app_icon.h"

namespace toolkit {

QIcon AppIcon() { return QIcon(QString::fromLatin1(kAppIconFile)); }

}  // namespace toolkit
