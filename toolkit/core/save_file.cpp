#include "toolkit/core/save_file.h"

#include <QFileInfo>

namespace toolkit {

bool IsSpecialFile(const QString& path) {
  const QFileInfo info(path);
  // isFile() and isDir() follow links, so a link to a device counts too.
  return info.exists() && !info.isFile() && !info.isDir();
}

QString SpecialFileReason() {
  return QStringLiteral(
      "it is not an ordinary file (a device or a pipe), which a save would "
      "replace");
}

bool FlushAndCommit(QSaveFile& file) {
  // Not committed, the new copy goes with `file`; the reason stays in its
  // errorString().
  return file.flush() && file.commit();
}

}  // namespace toolkit
