#pragma once

#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/dialogs.h"

namespace maptool {

// The dialog seam without a display, so that the windows' core code runs
// unchanged: a message box becomes one line on the error stream naming
// `file`, a Yes/No question is answered No and a choice of answers is
// cancelled (nothing is done that the user could not confirm), input boxes and
// the file dialog are cancelled, and End() is only recorded for the caller to
// see.
class ConsoleDialogs : public toolkit::Dialogs {
 public:
  ConsoleDialogs(std::ostream& err, QString file);

  int MsgBox(const std::string& text, int buttons,
             const std::string& title) override;
  std::string InputBox(const std::string& prompt) override;
  int Choose(const std::string& text, const std::vector<std::string>& answers,
             int default_answer, const std::string& title) override;
  std::string ShowOpen(const std::string& filter) override;
  void End() override;

  // Whether any message was printed.
  bool has_spoken() const { return has_spoken_; }
  bool ended() const { return ended_; }

 private:
  std::ostream& err_;
  QString file_;
  bool has_spoken_ = false;
  bool ended_ = false;
};

}  // namespace maptool
