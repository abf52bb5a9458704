/*
 * Get and Remember each open the program's settings under one organization and read or write one
 * key. That key is kind + "/LastFolder", or FileDialog/LastFolder when no kind is given. Remember
 * stores the absolute folder of the file; Get returns nothing when the stored folder is no longer
 * a folder.
 */
#include "toolkit/core/last_folder.h"

#include <QFileInfo>
#include <QSettings>
#include <utility>

namespace toolkit {
namespace {

constexpr char kOrganization[] = "maptools";
constexpr char kKey[] = "FileDialog/LastFolder";

}  // namespace

LastFolder::LastFolder(QString program, QString kind)
    : program_(std::move(program)),
      key_(kind.isEmpty() ? QString::fromLatin1(kKey)
                          : kind + QStringLiteral("/LastFolder")) {}

std::string LastFolder::Get() const {
  const QSettings settings(QString::fromLatin1(kOrganization), program_);
  const QString folder = settings.value(key_).toString();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
  return folder.toStdString();
}

void LastFolder::Remember(const std::string& file_path) {
  const QString folder =
      QFileInfo(QString::fromStdString(file_path)).absolutePath();
  QSettings settings(QString::fromLatin1(kOrganization), program_);
  settings.setValue(key_, folder);
  // Written out at once; a failure here is not checked.
  settings.sync();
}

}  // namespace toolkit
