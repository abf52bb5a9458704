#include "toolkit/core/recent_files.h"

#include <QFileInfo>
#include <QSettings>
#include <utility>

namespace toolkit {
namespace {

constexpr char kOrganization[] = "maptools";

QString Absolute(const QString& path) {
  return QFileInfo(path).absoluteFilePath();
}

}  // namespace

RecentFiles::RecentFiles(QString program, QString kind)
    : program_(std::move(program)), key_(kind + QStringLiteral("/Recent")) {}

QStringList RecentFiles::List() const {
  const QSettings settings(QString::fromLatin1(kOrganization), program_);
  QStringList paths;
  // What another version or a hand edit left there is taken as far as it
  // is a list of paths, and no further than kMost.
  for (const QString& path : settings.value(key_).toStringList()) {
    if (path.isEmpty() || paths.contains(path)) continue;
    paths.append(path);
    if (paths.size() == kMost) break;
  }
  return paths;
}

void RecentFiles::Add(const QString& path) {
  const QString absolute = Absolute(path);
  QStringList paths = List();
  paths.removeAll(absolute);
  paths.prepend(absolute);
  while (paths.size() > kMost) paths.removeLast();
  Store(paths);
}

void RecentFiles::Remove(const QString& path) {
  QStringList paths = List();
  if (paths.removeAll(path) + paths.removeAll(Absolute(path)) > 0) {
    Store(paths);
  }
}

void RecentFiles::Store(const QStringList& paths) {
  QSettings settings(QString::fromLatin1(kOrganization), program_);
  settings.setValue(key_, paths);
  settings.sync();
}

}  // namespace toolkit
