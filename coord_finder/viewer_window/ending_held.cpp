/*
 * Forwards every dialog call unchanged to the wrapped dialogs_, so that End alone behaves
 * differently in EndHeld.
 */
#include "coord_finder/viewer_window/ending_held.h"

namespace coord_finder {

int EndHeld::MsgBox(const std::string& text, int buttons,
                    const std::string& title) {
  // Whatever button the wrapped box returns is passed back as it is; nothing here records the
  // answer or the ending.
  return dialogs_.MsgBox(text, buttons, title);
}

std::string EndHeld::InputBox(const std::string& prompt) {
  return dialogs_.InputBox(prompt);
}

bool EndHeld::InputForm(const std::string& prompt,
                        const std::vector<std::string>& labels,
                        std::vector<std::string>& answers) {
  return dialogs_.InputForm(prompt, labels, answers);
}

std::string EndHeld::ShowOpen(const std::string& filter) {
  return dialogs_.ShowOpen(filter);
}

std::string EndHeld::ShowOpenIn(const std::string& filter,
                                const std::string& folder) {
  return dialogs_.ShowOpenIn(filter, folder);
}

}  // namespace coord_finder
