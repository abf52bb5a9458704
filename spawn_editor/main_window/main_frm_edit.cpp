// Changing a range of spawns, resetting them and saving the map.

#include <QLineEdit>
#include <exception>

#include "spawn_editor/main_window/input_blocked.h"
#include "spawn_editor/main_window/main_frm.h"
#include "spawn_editor/main_window/map_save.h"
#include "spawn_editor/main_window/messages.h"
#include "spawn_editor/range_edit/range_edit.h"
#include "toolkit/runtime_error.h"

namespace tarnwell {

void MainFrm::changecmb_Click() {
  try {
    ChangeRange(table_, ui_.fromtxt->text(), ui_.totxt->text(),
                ui_.Changex->text(), ui_.Changey->text(), ui_.Changez->text());
  } catch (const toolkit::RuntimeError& e) {
    dialogs_.MsgBox(
        e.number() == toolkit::kErrSubscript ? kBadRange : kUnknownError,
        toolkit::kOkOnly, kProgramTitle);
  } catch (const std::exception&) {
    dialogs_.MsgBox(kUnknownError, toolkit::kOkOnly, kProgramTitle);
  }
}

void MainFrm::resetcmd_Click() {
  if (dialogs_.MsgBox(kResetQuestion, toolkit::kYesNo, kResetTitle) !=
      toolkit::kYes) {
    return;
  }
  try {
    ResetSpawns(table_);
  } catch (const std::exception&) {
    dialogs_.MsgBox(kBadPick, toolkit::kOkOnly, kProgramTitle);
  }
}

void MainFrm::savecmb_Click() {
  InputBlocked blocked(*this);
  bool is_durable = false;
  if (!WriteSpawnTable(table_, ui_.mapfile->text().toStdString(), dialogs_,
                       &is_durable) ||
      !is_durable) {
    // The writer has said why, or the user stopped it; every edit is still
    // here, so the user may go on or try again. A map written that the disk
    // did not confirm is no success to end on: saving again may.
    return;
  }
  blocked.StayBlocked();
  dialogs_.MsgBox(kSaved, toolkit::kOkOnly, kProgramTitle);
  dialogs_.End();
}

}  // namespace tarnwell
