/*
 * Answers the toolkit's dialog calls on an error stream, tagging each printed line with the file
 * given at construction. MsgBox and Choose print and set has_spoken_; a Yes/No box returns kNo and
 * Choose returns -1. InputBox and ShowOpen print nothing and return an empty string.
 */
#include "maptool/cli/io/console_dialogs.h"

#include <utility>

#include "maptool/cli/io/console.h"

namespace maptool {

ConsoleDialogs::ConsoleDialogs(std::ostream& err, QString file)
    : err_(err), file_(std::move(file)) {}

int ConsoleDialogs::MsgBox(const std::string& text, int buttons,
                           const std::string& /*title*/) {
  has_spoken_ = true;
  if (toolkit::AsksYesNo(buttons)) {
    PrintError(err_, file_, text + " [answered No]");
    return toolkit::kNo;
  }
  PrintError(err_, file_, text);
  return toolkit::kOk;
}

std::string ConsoleDialogs::InputBox(const std::string& /*prompt*/) {
  return {};
}

int ConsoleDialogs::Choose(const std::string& text,
                           const std::vector<std::string>& /*answers*/,
                           int /*default_answer*/,
                           const std::string& /*title*/) {
  has_spoken_ = true;
  PrintError(err_, file_, text + " [cancelled]");
  return -1;
}

std::string ConsoleDialogs::ShowOpen(const std::string& /*filter*/) {
  return {};
}

// Only records the call; nothing is closed.
void ConsoleDialogs::End() { ended_ = true; }

}  // namespace maptool
