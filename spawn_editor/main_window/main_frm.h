#pragma once

#include <QWidget>

#include "spawn_editor/main_window/main_frm_layout.h"
#include "spawn_editor/map_file/spawn_table.h"
#include "toolkit/dialogs.h"

class QCloseEvent;
class QPushButton;

namespace tarnwell {

// The spawn editor's one window: opens a map, shows a picked spawn's
// coordinates, changes a range of spawns, resets them and saves the map.
// It owns the table of the open map; closing it ends the program.
class MainFrm : public QWidget {
  Q_OBJECT

 public:
  explicit MainFrm(toolkit::Dialogs& dialogs, QWidget* parent = nullptr);

  SpawnTable& table() { return table_; }
  const SpawnTable& table() const { return table_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnClick(QPushButton* button, void (MainFrm::*handler)());

  // The window's commands, each run under the last-resort handler.
  void Command1_Click();
  void spawncmb_Click();
  void changecmb_Click();
  void resetcmd_Click();
  void savecmb_Click();

  toolkit::Dialogs& dialogs_;
  SpawnTable table_;
  MainFrmControls ui_;
};

}  // namespace tarnwell
