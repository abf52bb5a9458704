#pragma once

#include <QString>
#include <QStringList>

namespace toolkit {

// The files of one kind a program opened last, newest first, kept across
// runs beside its last folder (LastFolder) in the program's own settings.
// A path is kept absolute and once; the list holds at most kMost. Settings
// that cannot be read or written only cost the memory, never a command.
class RecentFiles {
 public:
  static constexpr int kMost = 8;

  RecentFiles(QString program, QString kind);

  QStringList List() const;
  // Puts `path` first, dropping it from further down and the oldest beyond
  // kMost.
  void Add(const QString& path);
  // Takes `path` off the list, as when it is found missing.
  void Remove(const QString& path);

 private:
  void Store(const QStringList& paths);

  QString program_;
  QString key_;
};

}  // namespace toolkit
