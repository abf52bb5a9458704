/*
 * Repeats a form until its reader takes the entries, saying each refusal in a message box in
 * between.
 */
#include "coord_finder/tool_host/form_loop.h"

namespace coord_finder {

bool AskUntilTaken(toolkit::Dialogs& dialogs, const std::string& prompt,
                   const std::vector<std::string>& labels,
                   std::vector<std::string>& typed, const FormReader& read) {
  for (;;) {
    // Entries that are not one per label count as a cancel, so `read` never sees a short list.
    if (!dialogs.InputForm(prompt, labels, typed) ||
        typed.size() != labels.size()) {
      return false;
    }
    const std::string refusal = read(typed);
    if (refusal.empty()) return true;
    dialogs.MsgBox(refusal, toolkit::kExclamation);
  }
}

}  // namespace coord_finder
