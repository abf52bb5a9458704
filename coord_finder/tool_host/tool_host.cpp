/*
 * Accepts a chosen view path only when it names an ordinary file, warning through the host's
 * dialogs otherwise.
 */
#include "coord_finder/tool_host/tool_host.h"

#include "toolkit/core/files.h"

namespace coord_finder {

bool ToolHost::TakeViewFile(const std::string& path) {
  if (!toolkit::IsOrdinaryFile(path)) {
    dialogs().MsgBox("File does not exist", toolkit::kExclamation,
                     "File not Found");
    return false;
  }
  view_folder().Remember(path);
  return true;
}

}  // namespace coord_finder
