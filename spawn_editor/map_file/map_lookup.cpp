/*
 * Gives the windows that open maps one check of a chosen path and one wording for a failed read,
 * both built from the spawn editor's texts.
 */
#include "spawn_editor/map_file/map_lookup.h"

#include "spawn_editor/map_file/map_texts.h"
#include "toolkit/core/files.h"

namespace tarnwell {

bool FindMap(const std::string& path, toolkit::Dialogs& dialogs) {
  if (toolkit::IsOrdinaryFile(path)) return true;
  dialogs.MsgBox(kFileMissing, toolkit::kExclamation, kFileMissingTitle);
  return false;
}

std::string MapRefusal(const std::string& reason) {
  return kReadFailed + reason;
}

}  // namespace tarnwell
