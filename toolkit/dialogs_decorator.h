/*
 * Forwards every Dialogs call, with its arguments unchanged, to the Dialogs it was given. This
 * includes the calls whose base versions have defaults, so the wrapped seam's own InputForm,
 * Choose, ShowOpenIn and ShowSave still answer, not the base's cancelled answers.
 */
#pragma once

#include <string>
#include <vector>

#include "toolkit/dialogs.h"

namespace toolkit {

// Dialogs that hands every call to `dialogs`, for a seam that changes only
// some of them: it derives from this and overrides just those.
class DialogsDecorator : public Dialogs {
 public:
  // Holds a reference, not a copy, so the wrapped Dialogs must outlive this object.
  explicit DialogsDecorator(Dialogs& dialogs) : dialogs_(dialogs) {}

  // The defaults of buttons and title are not declared again here, so a call made through the
  // DialogsDecorator type must pass them, while a call through a Dialogs reference gets the base's
  // defaults.
  int MsgBox(const std::string& text, int buttons,
             const std::string& title) override {
    return dialogs_.MsgBox(text, buttons, title);
  }
  std::string InputBox(const std::string& prompt) override {
    return dialogs_.InputBox(prompt);
  }
  bool InputForm(const std::string& prompt,
                 const std::vector<std::string>& labels,
                 std::vector<std::string>& answers) override {
    return dialogs_.InputForm(prompt, labels, answers);
  }
  int Choose(const std::string& text, const std::vector<std::string>& answers,
             int default_answer, const std::string& title) override {
    return dialogs_.Choose(text, answers, default_answer, title);
  }
  std::string ShowOpen(const std::string& filter) override {
    return dialogs_.ShowOpen(filter);
  }
  std::string ShowOpenIn(const std::string& filter,
                         const std::string& folder) override {
    return dialogs_.ShowOpenIn(filter, folder);
  }
  std::string ShowSave(const std::string& filter,
                       const std::string& path) override {
    return dialogs_.ShowSave(filter, path);
  }
  void End() override { dialogs_.End(); }

 private:
  Dialogs& dialogs_;
};

}  // namespace toolkit
