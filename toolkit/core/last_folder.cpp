#include "toolkit/core/last_folder.h"

#include <QFileInfo>
#include <QSettings>
#include <utility>

namespace toolkit {
namespace {

constexpr char kOrganization[] = "maptools";
constexpr char kKey[] = "FileDialog/LastFolder";

}  // namespace

LastFolder::LastFolder(QString program) : program_(std::move(program)) {}

std::string LastFolder::Get() const {
  const QSettings settings(QString::fromLatin1(kOrganization), program_);
  const QString folder = settings.value(QString::fromLatin1(kKey)).toString();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
  return folder.toStdString();
}

void LastFolder::Remember(const std::string& file_path) {
  const QString folder =
      QFileInfo(QString::fromStdString(file_path)).absolutePath();
  QSettings settings(QString::fromLatin1(kOrganization), program_);
  settings.setValue(QString::fromLatin1(kKey), folder);
  settings.sync();
}

}  // namespace toolkit
