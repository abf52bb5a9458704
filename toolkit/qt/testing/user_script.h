#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QMenuBar;
class QWidget;

namespace toolkit::testing {

// One thing a user does: it waits until `ready` says the moment has come (a
// dialog has appeared, say), then `act` does it. A step with `done` acts
// again, whenever it is ready, until `done` holds.
struct UserStep {
  std::string name;
  std::function<bool()> ready;
  std::function<void()> act;
  std::function<bool()> done = nullptr;
};

// Plays a user at a running program with its real dialogs. The program's own
// event loop runs; a modal dialog blocks inside the handler that opened it,
// so every act is scheduled on the loop rather than run inside the check
// that found its moment, and the next step can answer the dialog that the
// previous one opened.
class UserScript {
 public:
  struct Outcome {
    bool is_program_ended = false;  // the program left its event loop
    std::size_t steps_done = 0;
    std::string stuck_at;  // the step whose moment never came, if any
  };

  UserScript& Then(UserStep step);

  // `run_program` shows the window and runs the event loop until it is left.
  // The run ends when the program ends, when every step is done (the loop is
  // then left on the script's behalf), or after `timeout`.
  Outcome Run(const std::function<int()>& run_program,
              std::chrono::milliseconds timeout = std::chrono::seconds(30));

 private:
  std::vector<UserStep> steps_;
};

// Every step was done and the program still ran at the end.
::testing::AssertionResult IsStillRunningAfterAll(
    const UserScript::Outcome& outcome);
// Every step was done and the program ended.
::testing::AssertionResult HasEndedAfterAll(const UserScript::Outcome& outcome);

// Steps on real widgets and on Qt's own dialogs, done with the mouse and
// the keyboard.

// Clicks a widget once no dialog is in front of it.
UserStep Click(QWidget* widget);
// Clicks into a text box, selects what it holds and types `text` over it.
UserStep TypeOver(QLineEdit* box, const QString& text);
// Opens a menu of the bar, or clicks a command on the bar itself.
UserStep ClickMenuBar(QMenuBar* bar, const QString& caption);
// Clicks an item of the menu that is open.
UserStep ClickMenuItem(const QString& caption);
// Answers the message box in front: its text must start with
// `text_start`, its title must be `title`; clicks `button`.
UserStep AnswerMessageBox(const QString& text_start, const QString& title,
                          QMessageBox::StandardButton button);
// The same box answered with Enter: its default button.
UserStep PressEnterOnMessageBox(const QString& text_start,
                                const QString& title);
// Presses `key` with `modifiers` on the message box in front, checked as
// AnswerMessageBox checks it: Alt and a button's access key, say.
UserStep PressKeyOnMessageBox(const QString& text_start, const QString& title,
                              Qt::Key key, Qt::KeyboardModifiers modifiers);
// Clicks the button named `answer` (as read out, without its "&") on the
// message box in front, checked as AnswerMessageBox checks it.
UserStep ChooseOnMessageBox(const QString& text_start, const QString& title,
                            const QString& answer);
// Types `path` into the file dialog's name field and clicks its Open button
// (Save, in the dialog that saves).
UserStep ChooseFile(const QString& path);
// Types `text` into the input box and clicks OK.
UserStep AnswerInputBox(const QString& prompt, const QString& text);
// Answers the box asking for several texts at once (Dialogs::InputForm)
// whose prompt is `prompt` as a user does at the keyboard: checks that its
// fields were filled with `filled` (unless that is empty), then types
// `typed`, one text a field, into the field the form opens in and into each
// next one after a Tab, with no select or delete of its own. A text the
// same as the one filled is left alone; an empty one is a Backspace. Then
// clicks OK.
UserStep AnswerInputForm(const QString& prompt, const QStringList& filled,
                         const QStringList& typed);
// Clicks Cancel on the dialog in front.
UserStep CancelDialog();
// Runs `check` once no dialog is open: what the user sees between answers.
UserStep Check(std::string name, std::function<void()> check);

}  // namespace toolkit::testing
