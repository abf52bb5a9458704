/*
 * Implements a Dialogs that answers from queues the test fills beforehand. Every method builds a
 * Call and passes it to Record, which appends it to calls and then runs on_call. Only after that
 * does the method take the front of its own queue, and an empty queue gives a default answer.
 * ShowOpen goes through ShowOpenIn, so both use open_answers.
 */
#include "toolkit/testing/scripted_dialogs.h"

#include <utility>

namespace toolkit {

ScriptedDialogs::ScriptedDialogs(std::string program_title)
    : program_title_(std::move(program_title)) {}

void ScriptedDialogs::Record(Call call) {
  calls.push_back(call);
  // The hook runs after the call is stored, so it finds that call as the last entry of calls.
  if (on_call) on_call(call);
}

int ScriptedDialogs::MsgBox(const std::string& text, int buttons,
                            const std::string& title) {
  Record({Kind::kMsgBox,
          text,
          buttons,
          title.empty() ? program_title_ : title,
          {},
          {},
          {}});
  // Without a scripted answer, a yes/no question gets No, one offering to save gets Cancel, and
  // anything else gets Ok. The yes/no check comes first.
  if (msgbox_answers.empty()) {
    if (AsksYesNo(buttons)) return kNo;
    if (AsksToSave(buttons)) return kCancel;
    return kOk;
  }
  const int answer = msgbox_answers.front();
  msgbox_answers.pop_front();
  return answer;
}

std::string ScriptedDialogs::InputBox(const std::string& prompt) {
  Record({Kind::kInputBox, prompt, 0, program_title_, {}, {}, {}});
  if (input_answers.empty()) return {};
  std::string answer = std::move(input_answers.front());
  input_answers.pop_front();
  return answer;
}

bool ScriptedDialogs::InputForm(const std::string& prompt,
                                const std::vector<std::string>& labels,
                                std::vector<std::string>& answers) {
  // The form's texts are recorded as they came in, before any scripted answer replaces them.
  Record({Kind::kInputForm, prompt, 0, program_title_, {}, labels, answers});
  if (form_answers.empty()) return false;
  std::optional<std::vector<std::string>> answer =
      std::move(form_answers.front());
  form_answers.pop_front();
  // A queued nullopt is a cancel: the method returns false and leaves answers as they were.
  if (!answer) return false;
  answers = std::move(*answer);
  return true;
}

int ScriptedDialogs::Choose(const std::string& text,
                            const std::vector<std::string>& answers,
                            int default_answer, const std::string& title) {
  // A choice's answers are recorded in labels, the same field an input form uses.
  Call call{Kind::kChoose, text, 0, title.empty() ? program_title_ : title, {},
            answers,       {}};
  call.default_answer = default_answer;
  Record(std::move(call));
  // With no scripted answer the choice is cancelled, which is -1.
  if (choose_answers.empty()) return -1;
  const int answer = choose_answers.front();
  choose_answers.pop_front();
  return answer;
}

std::string ScriptedDialogs::ShowOpen(const std::string& filter) {
  // An empty folder string is passed on, so the call is recorded as kShowOpen with no folder.
  return ShowOpenIn(filter, {});
}

std::string ScriptedDialogs::ShowOpenIn(const std::string& filter,
                                        const std::string& folder) {
  Record({Kind::kShowOpen, filter, 0, {}, folder, {}, {}});
  if (open_answers.empty()) return {};
  std::string answer = std::move(open_answers.front());
  open_answers.pop_front();
  return answer;
}

std::string ScriptedDialogs::ShowSave(const std::string& filter,
                                      const std::string& path) {
  // The path the save dialog offers is recorded in the folder field.
  Record({Kind::kShowSave, filter, 0, {}, path, {}, {}});
  if (save_answers.empty()) return {};
  std::string answer = std::move(save_answers.front());
  save_answers.pop_front();
  return answer;
}

// Nothing is closed here; the count only lets a test see through ended() that End was called.
void ScriptedDialogs::End() { ++end_count; }

std::vector<std::string> ScriptedDialogs::messages() const {
  std::vector<std::string> texts;
  for (const Call& call : calls) {
    if (call.kind == Kind::kMsgBox) texts.push_back(call.text);
  }
  return texts;
}

}  // namespace toolkit
