#pragma once

#include <string>
#include <vector>

#include "toolkit/dialogs.h"

namespace coord_finder {

// The dialogs of `dialogs`, except that End() only notes that the program
// was to end, so that the caller can first offer what would be lost.
class EndHeld : public toolkit::Dialogs {
 public:
  explicit EndHeld(toolkit::Dialogs& dialogs) : dialogs_(dialogs) {}

  bool has_ended() const { return has_ended_; }

  int MsgBox(const std::string& text, int buttons,
             const std::string& title) override;
  std::string InputBox(const std::string& prompt) override;
  bool InputForm(const std::string& prompt,
                 const std::vector<std::string>& labels,
                 std::vector<std::string>& answers) override;
  std::string ShowOpen(const std::string& filter) override;
  std::string ShowOpenIn(const std::string& filter,
                         const std::string& folder) override;
  void End() override { has_ended_ = true; }

 private:
  toolkit::Dialogs& dialogs_;
  bool has_ended_ = false;
};

}  // namespace coord_finder
