#include "toolkit/core/files.h"

#include <QFileInfo>

namespace toolkit {

bool IsOrdinaryFile(const std::string& path) {
  if (path.empty()) return false;
  const QFileInfo info(QString::fromStdString(path));
  return info.exists() && info.isFile() && !info.isHidden();
}

}  // namespace toolkit
