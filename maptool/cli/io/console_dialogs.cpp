#include "maptool/cli/io/console_dialogs.h"

#include <utility>

#include "maptool/cli/io/console.h"
#include "spawn_editor/shared_texts.h"

namespace maptool {

ConsoleDialogs::ConsoleDialogs(std::ostream& err, QString file)
    : err_(err), file_(std::move(file)) {}

int ConsoleDialogs::MsgBox(const std::string& text, int buttons,
                           const std::string& /*title*/) {
  has_spoken_ = true;
  if (text == tarnwell::kChangedOnDisk) {
    // Read and written in one run: another program wrote the map between.
    PrintError(err_, file_,
               "another program changed it since maptool read it; nothing "
               "written");
    return toolkit::kNo;
  }
  if (toolkit::AsksYesNo(buttons)) {
    PrintError(err_, file_, text + " [answered No]");
    return toolkit::kNo;
  }
  // The window leads a failure's reason with its own "Unknow Error: ";
  // a line on the console gives the reason alone.
  const std::string prefix = std::string(tarnwell::kUnknownError) + ": ";
  std::string reason =
      text.starts_with(prefix) ? text.substr(prefix.size()) : text;
  // The window's text names the file, which the line already names first.
  const std::string quoted = " \"" + file_.toStdString() + "\"";
  if (const std::size_t at = reason.find(quoted); at != std::string::npos) {
    reason.erase(at, quoted.size());
  }
  PrintError(err_, file_, reason);
  return toolkit::kOk;
}

std::string ConsoleDialogs::InputBox(const std::string& /*prompt*/) {
  return {};
}

std::string ConsoleDialogs::ShowOpen(const std::string& /*filter*/) {
  return {};
}

void ConsoleDialogs::End() { ended_ = true; }

}  // namespace maptool
