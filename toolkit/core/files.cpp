#include "toolkit/core/files.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace toolkit {
namespace {

// Whether the file system itself keeps the file out of sight. QFileInfo's
// isHidden() cannot say: on Unix it means a leading dot, and on Windows it
// leaves out the system attribute.
#ifdef Q_OS_WIN
bool IsMarkedHidden(const QString& path) {
  const DWORD attributes = ::GetFileAttributesW(
      reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()));
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}
#else
bool IsMarkedHidden(const QString&) { return false; }
#endif

}  // namespace

bool IsOrdinaryFile(const std::string& path) {
  if (path.empty()) return false;
  const QString name = QString::fromStdString(path);
  const QFileInfo info(name);
  return info.exists() && info.isFile() && !IsMarkedHidden(name);
}

}  // namespace toolkit
