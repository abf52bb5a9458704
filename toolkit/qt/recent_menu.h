#pragma once

#include <QMenu>
#include <QString>
#include <functional>

#include "toolkit/core/recent_files.h"
#include "toolkit/dialogs.h"

namespace toolkit {

// A submenu of the files a program opened last, filled each time it opens: "&1
// name" to "&8 name", the whole path in the status line and for screen readers.
// Choosing a file that has gone says so and takes it off the list; any other is
// handed to `open`. An empty list shows one entry that cannot be chosen.
// Nothing here opens a file by itself.
class RecentMenu : public QMenu {
 public:
  // Runs a choice as the window runs its commands, so that nothing thrown
  // reaches the event loop.
  using Runner = std::function<void(const std::function<void()>&)>;

  RecentMenu(const QString& title, RecentFiles files, Dialogs& dialogs,
             std::function<void(const QString&)> open, Runner run,
             QWidget* parent = nullptr);

  // The list, for the window to add what it opened.
  RecentFiles& files() { return files_; }
  // Fills the menu from the list as it stands.
  void Fill();

 private:
  void Choose(const QString& path);

  RecentFiles files_;
  Dialogs& dialogs_;
  std::function<void(const QString&)> open_;
  Runner run_;
};

}  // namespace toolkit
