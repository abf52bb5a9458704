#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/dialogs.h"

namespace toolkit {

// A Dialogs for tests: answers come from queues filled beforehand, every
// call is recorded, and End() only sets a flag. A question without a
// scripted answer gets the safe one: No, Cancel, a cancelled input or choice,
// or an empty path.
class ScriptedDialogs : public Dialogs {
 public:
  enum class Kind {
    kMsgBox,
    kInputBox,
    kInputForm,
    kChoose,
    kShowOpen,
    kShowSave
  };

  struct Call {
    Kind kind;
    std::string text;   // message, prompt or filter
    int buttons = 0;    // message boxes only
    std::string title;  // the title shown, the program's title when none given
    // The folder a file dialog was asked to start in; for the save dialog,
    // the path it offered.
    std::string folder;
    // An input form's field labels and the texts they were filled with; a
    // choice's answers.
    std::vector<std::string> labels;
    std::vector<std::string> filled;
    int default_answer = -1;  // a choice's answer picked by Enter
  };

  explicit ScriptedDialogs(std::string program_title);

  int MsgBox(const std::string& text, int buttons,
             const std::string& title) override;
  std::string InputBox(const std::string& prompt) override;
  bool InputForm(const std::string& prompt,
                 const std::vector<std::string>& labels,
                 std::vector<std::string>& answers) override;
  int Choose(const std::string& text, const std::vector<std::string>& answers,
             int default_answer, const std::string& title) override;
  std::string ShowOpen(const std::string& filter) override;
  std::string ShowOpenIn(const std::string& filter,
                         const std::string& folder) override;
  std::string ShowSave(const std::string& filter,
                       const std::string& path) override;
  void End() override;

  std::deque<int> msgbox_answers;
  std::deque<std::string> input_answers;
  // Each input form's texts as accepted; empty: cancelled.
  std::deque<std::optional<std::vector<std::string>>> form_answers;
  // Each choice's answer, as an index into its answers; -1: cancelled.
  std::deque<int> choose_answers;
  std::deque<std::string> open_answers;
  std::deque<std::string> save_answers;

  // Runs while each dialog is "open", so a test can look at the program's
  // state at that moment.
  std::function<void(const Call&)> on_call;

  std::vector<Call> calls;
  int end_count = 0;

  bool ended() const { return end_count > 0; }
  // Texts of the message boxes shown so far, in order.
  std::vector<std::string> messages() const;

 private:
  void Record(Call call);

  std::string program_title_;
};

}  // namespace toolkit
