// Opening a map and showing the spawn picked from the list.

#include <QComboBox>
#include <QLineEdit>
#include <cstdint>
#include <string>
#include <vector>

#include "spawn_editor/main_window/input_blocked.h"
#include "spawn_editor/main_window/main_frm.h"
#include "spawn_editor/main_window/messages.h"
#include "spawn_editor/main_window/spawn_list.h"
#include "spawn_editor/map_file/map_lookup.h"
#include "spawn_editor/map_file/map_reader.h"
#include "spawn_editor/range_edit/range_edit.h"
#include "toolkit/core/conversions.h"

namespace tarnwell {
namespace {

// Sets a box's text showing its start, as a box does when the user has not
// moved into it.
void Show(QLineEdit& box, const QString& text) {
  box.setText(text);
  box.setCursorPosition(0);
}

}  // namespace

void MainFrm::Command1_Click() {
  const std::string path = dialogs_.ShowOpenIn(kMapFilter, last_folder_.Get());
  if (path.empty()) return;
  OpenMap(path);
}

void MainFrm::OpenMap(const std::string& path) {
  if (!FindMap(path, dialogs_)) return;
  // The next dialog starts here, whatever the file turns out to hold.
  last_folder_.Remember(path);

  std::vector<std::string> items;
  std::string failure;
  {
    // Nothing may act on the table while it is being read.
    const InputBlocked blocked(*this);
    try {
      ReadSpawnTable(path, items, table_);
    } catch (const MapError& e) {
      failure = e.what();
    }
  }
  if (!failure.empty()) {
    // The reader left the table alone, so the path shown still matches it.
    dialogs_.MsgBox(MapRefusal(failure), toolkit::kExclamation, kProgramTitle);
    return;
  }

  Show(*ui_.mapfile, QString::fromStdString(path));
  RefillSpawnList(*ui_.spawncmb, items);
  Show(*ui_.fromtxt, QStringLiteral("0"));
  Show(*ui_.totxt, toolkit::NumberToText(static_cast<double>(
                       static_cast<std::int64_t>(table_.SpawnCount) - 1)));
}

void MainFrm::spawncmb_Click() {
  if (!toolkit::IsNumeric(ui_.spawncmb->currentText())) return;
  try {
    const auto picked = [this]() -> const SpawnPoint& {
      return SpawnAt(table_, toolkit::TextToInt16(ui_.spawncmb->currentText()));
    };
    Show(*ui_.txtx, toolkit::NumberToText(picked().x));
    Show(*ui_.txty, toolkit::NumberToText(picked().y));
    Show(*ui_.txtz, toolkit::NumberToText(picked().z));
  } catch (const std::exception&) {
    // The number has no spawn point, or does not fit in 16 bits.
    dialogs_.MsgBox(kBadPick, toolkit::kOkOnly, kProgramTitle);
  }
}

}  // namespace tarnwell
