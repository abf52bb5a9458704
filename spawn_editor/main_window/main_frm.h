#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "spawn_editor/main_window/main_frm_layout.h"
#include "spawn_editor/map_file/spawn_table.h"
#include "toolkit/core/last_folder.h"
#include "toolkit/dialogs.h"

class QCloseEvent;
class QPushButton;

namespace tarnwell {

// The spawn editor's one window: opens a map, shows a picked spawn's
// coordinates, changes a range of spawns, resets them and saves the map.
// It owns the table of the open map; closing it ends the program. A map
// named on the command line or dropped on the window opens as one chosen in
// Open Map's dialog, whose start folder is the last one a map was opened
// from.
class MainFrm : public QWidget {
  Q_OBJECT

 public:
  explicit MainFrm(toolkit::Dialogs& dialogs, QWidget* parent = nullptr);

  SpawnTable& table() { return table_; }
  const SpawnTable& table() const { return table_; }

  // Opens `path` as Open Map does with a path chosen in its dialog.
  void OpenFile(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnClick(QPushButton* button, void (MainFrm::*handler)());
  // Runs a command under the last-resort handler, counting it as running
  // until it returns (dialogs and the map read let events through).
  void RunCommand(const std::function<void()>& command);

  // The window's commands.
  void Command1_Click();
  // Open Map after its dialog: checks, reads and shows the map at `path`.
  void OpenMap(const std::string& path);
  void spawncmb_Click();
  void changecmb_Click();
  void resetcmd_Click();
  void savecmb_Click();

  toolkit::Dialogs& dialogs_;
  SpawnTable table_;
  MainFrmControls ui_;
  toolkit::LastFolder last_folder_{QStringLiteral("Tarnwell")};
  int commands_running_ = 0;
};

}  // namespace tarnwell
