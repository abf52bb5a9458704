#include "spawn_editor/main_window/map_save.h"

#include <QString>

#include "spawn_editor/main_window/messages.h"
#include "spawn_editor/map_file/map_writer.h"
#include "toolkit/core/save_file.h"

namespace tarnwell {

bool WriteSpawnTable(SpawnTable& table, const std::string& path,
                     toolkit::Dialogs& dialogs, bool* is_durable) {
  using Outcome = MapSaveResult::Outcome;
  if (is_durable != nullptr) *is_durable = false;
  MapSaveResult result = SaveSpawnTable(table, path, dialogs);
  if (result.outcome == Outcome::kChangedOnDisk) {
    if (dialogs.MsgBox(kChangedOnDisk,
                       toolkit::kYesNo | toolkit::kDefaultButton2) !=
        toolkit::kYes) {
      return false;
    }
    result = SaveSpawnTable(table, path, dialogs, {.write_over_changes = true});
  }
  switch (result.outcome) {
    case Outcome::kSaved:
      if (is_durable != nullptr) *is_durable = true;
      return true;
    case Outcome::kSavedNotDurable:
      dialogs.MsgBox(
          std::string(kUnknownError) + ": the map \"" + path + "\" was " +
          toolkit::NotDurableReason(QString::fromStdString(result.reason))
              .toStdString());
      return true;
    case Outcome::kChangedOnDisk:
    case Outcome::kAbandoned:
      return false;
    case Outcome::kFailed:
    case Outcome::kFailedPartWritten:
      break;
  }
  dialogs.MsgBox(std::string(kUnknownError) + ": " + result.reason);
  return false;
}

}  // namespace tarnwell
