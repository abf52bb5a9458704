#pragma once

#include <QString>
#include <string>

namespace toolkit {

// The folder that a program's file dialog starts in: that of the last file
// the user opened, kept across runs in the program's own settings (on Linux
// $XDG_CONFIG_HOME/maptools/<program>.conf). A folder that no longer exists
// counts as none, so the dialog starts where the platform's own would.
// Settings that cannot be read or written only cost the memory, never a
// command. A program whose dialogs open different kinds of file keeps a
// folder for each `kind`.
class LastFolder {
 public:
  explicit LastFolder(QString program, QString kind = {});

  // The folder to start in; empty when there is none or it has gone.
  std::string Get() const;
  // Remembers the folder of `file_path`, an existing file.
  void Remember(const std::string& file_path);

 private:
  QString program_;
  QString key_;
};

}  // namespace toolkit
