#include "toolkit/qt/testing/user_script.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace toolkit::testing {
namespace {

// Exit codes that only the script uses, so that a program that left its
// loop by itself is told apart.
constexpr int kScriptDone = 0x5C1;
constexpr int kScriptTimedOut = 0x5C2;

template <typename T>
T* DialogInFront() {
  auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
  return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}

bool NoDialogInFront() {
  return QApplication::activeModalWidget() == nullptr &&
         QApplication::activePopupWidget() == nullptr;
}

void ClickCentre(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString()
                                   << " cannot be clicked: it is disabled";
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QAbstractButton* ButtonOf(QDialog& dialog,
                          QDialogButtonBox::StandardButton which) {
  for (auto* box : dialog.findChildren<QDialogButtonBox*>()) {
    if (QAbstractButton* button = box->button(which)) return button;
  }
  return nullptr;
}

}  // namespace

UserScript& UserScript::Then(UserStep step) {
  steps_.push_back(std::move(step));
  return *this;
}

UserScript::Outcome UserScript::Run(const std::function<int()>& run_program,
                                    std::chrono::milliseconds timeout) {
  Outcome outcome;
  std::size_t next = 0;
  int acts_running = 0;
  bool is_current_acting = false;   // the current step's act has not returned
  bool is_current_waiting = false;  // it acted and waits for its `done`
  int idle_ticks = 0;
  bool is_leaving = false;

  // Scheduled, not run inside the timer: an act that opens a modal dialog
  // blocks until a later step answers it, and that step is found by the
  // timer while the dialog runs its own loop.
  const auto schedule = [&](const std::function<void()>& act) {
    is_current_acting = true;
    QTimer::singleShot(0, [&, act, step = next] {
      ++acts_running;
      act();
      --acts_running;
      if (step == next) is_current_acting = false;
    });
  };

  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (is_leaving) return;
    if (next == steps_.size()) {
      // Idle for two ticks: a program that ended in the last act has left
      // its loop by then, and its own exit status stands.
      idle_ticks = acts_running == 0 && NoDialogInFront() ? idle_ticks + 1 : 0;
      if (idle_ticks == 2) {
        is_leaving = true;
        QCoreApplication::exit(kScriptDone);
      }
      return;
    }
    const UserStep& step = steps_[next];
    if (is_current_waiting) {
      if (step.done()) {
        is_current_waiting = false;
        outcome.steps_done = ++next;
      } else if (!is_current_acting && step.ready()) {
        schedule(step.act);  // what the user did had no effect: again
      }
      return;
    }
    if (!step.ready()) return;
    schedule(step.act);
    if (step.done) {
      is_current_waiting = true;
    } else {
      outcome.steps_done = ++next;
    }
  });
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [&] {
    is_leaving = true;
    outcome.stuck_at = next < steps_.size()
                           ? steps_[next].name
                           : "(let the last step's act return)";
    QCoreApplication::exit(kScriptTimedOut);
  });
  poll.start();
  deadline.start(timeout);

  const int code = run_program();
  outcome.is_program_ended = code != kScriptDone && code != kScriptTimedOut;
  return outcome;
}

namespace {

::testing::AssertionResult Ended(const UserScript::Outcome& outcome,
                                 bool should_have_ended) {
  if (!outcome.stuck_at.empty()) {
    return ::testing::AssertionFailure()
           << "the user waited in vain to " << outcome.stuck_at;
  }
  if (outcome.is_program_ended != should_have_ended) {
    return ::testing::AssertionFailure()
           << (should_have_ended ? "the program still runs"
                                 : "the program ended")
           << " after step " << outcome.steps_done;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult IsStillRunningAfterAll(
    const UserScript::Outcome& outcome) {
  return Ended(outcome, false);
}

::testing::AssertionResult HasEndedAfterAll(
    const UserScript::Outcome& outcome) {
  return Ended(outcome, true);
}

UserStep Click(QWidget* widget) {
  QPointer<QWidget> target(widget);
  return {"click " + widget->objectName().toStdString(),
          [target] {
            return NoDialogInFront() && target != nullptr &&
                   target->isVisible() && target->isEnabled();
          },
          [target] { ClickCentre(target); }};
}

UserStep TypeOver(QLineEdit* box, const QString& text) {
  QPointer<QLineEdit> target(box);
  return {
      "type " + text.toStdString() + " into " + box->objectName().toStdString(),
      [target] {
        return NoDialogInFront() && target != nullptr && target->isVisible() &&
               target->isEnabled();
      },
      [target, text] {
        ClickCentre(target);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, text);
      }};
}

UserStep ClickMenuBar(QMenuBar* bar, const QString& caption) {
  QPointer<QMenuBar> target(bar);
  return {"click menu bar " + caption.toStdString(),
          [target] { return NoDialogInFront() && target != nullptr; },
          [target, caption] {
            for (QAction* action : target->actions()) {
              // The caption as shown, without its access key's mark.
              if (action->iconText() != caption) continue;
              QTest::mouseClick(target, Qt::LeftButton, {},
                                target->actionGeometry(action).center());
              return;
            }
            ADD_FAILURE() << "no " << caption.toStdString() << " on the bar";
          }};
}

UserStep ClickMenuItem(const QString& caption) {
  return {
      "click menu item " + caption.toStdString(),
      [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr && menu->isVisible();
      },
      [caption] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QAction* action : menu->actions()) {
          if (action->iconText() != caption) continue;
          QTest::mouseClick(menu, Qt::LeftButton, {},
                            menu->actionGeometry(action).center());
          return;
        }
        ADD_FAILURE() << "no " << caption.toStdString() << " in the menu";
      }};
}

namespace {

// Answers the message box in front with `answer`, once its text and title
// are checked.
UserStep OnMessageBox(const QString& text_start, const QString& title,
                      std::function<void(QMessageBox*)> answer) {
  return {"answer the box \"" + text_start.toStdString() + "\"",
          [] { return DialogInFront<QMessageBox>() != nullptr; },
          [=] {
            QMessageBox* box = DialogInFront<QMessageBox>();
            EXPECT_TRUE(box->text().startsWith(text_start))
                << "the box says: " << box->text().toStdString();
            EXPECT_EQ(box->windowTitle(), title);
            answer(box);
          }};
}

}  // namespace

UserStep AnswerMessageBox(const QString& text_start, const QString& title,
                          QMessageBox::StandardButton button) {
  return OnMessageBox(text_start, title, [button](QMessageBox* box) {
    ClickCentre(box->button(button));
  });
}

UserStep PressEnterOnMessageBox(const QString& text_start,
                                const QString& title) {
  return OnMessageBox(text_start, title, [](QMessageBox* box) {
    QTest::keyClick(box, Qt::Key_Return);
  });
}

UserStep PressKeyOnMessageBox(const QString& text_start, const QString& title,
                              Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // An access key presses its button as a click shown on screen, which
  // lands a moment later: the step waits until the box has gone.
  auto pressed = std::make_shared<QPointer<QMessageBox>>();
  UserStep step = OnMessageBox(text_start, title,
                               [key, modifiers, pressed](QMessageBox* box) {
                                 *pressed = box;
                                 QTest::keyClick(box, key, modifiers);
                               });
  // Keys reach a box's access keys once it is the active window, as it is
  // by the time a user sees it.
  step.ready = [pressed] {
    QMessageBox* box = DialogInFront<QMessageBox>();
    return box != nullptr && box->isActiveWindow() && box != *pressed;
  };
  step.done = [pressed] {
    return *pressed == nullptr || DialogInFront<QMessageBox>() != *pressed;
  };
  return step;
}

UserStep ChooseOnMessageBox(const QString& text_start, const QString& title,
                            const QString& answer) {
  return OnMessageBox(text_start, title, [answer](QMessageBox* box) {
    for (QAbstractButton* button : box->buttons()) {
      if (button->accessibleName() == answer) {
        ClickCentre(button);
        return;
      }
    }
    ADD_FAILURE() << "no " << answer.toStdString() << " on the box";
  });
}

UserStep ChooseFile(const QString& path) {
  // How many times in a row Open was found grey with the name typed.
  auto grey = std::make_shared<int>(0);
  return {"choose " + path.toStdString(),
          [] { return DialogInFront<QFileDialog>() != nullptr; },
          [path, grey] {
            QFileDialog* dialog = DialogInFront<QFileDialog>();
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr) << "the file dialog has no name field";
            // The name field offers completions in a popup that may open
            // late, when the folder has been read, and that takes a click
            // on Open for itself; a user closes it and clicks again, as
            // this step does until the dialog has gone.
            if (QWidget* popup = QApplication::activePopupWidget()) {
              QTest::keyClick(popup, Qt::Key_Escape);
            }
            // A name typed while the dialog still reads its folder may go
            // unnoticed, Open staying grey with the name in the field; a
            // user who sees that types the name again.
            // Open is enabled once the dialog has checked the typed name.
            // Save, in the dialog that saves.
            QAbstractButton* open = ButtonOf(*dialog, QDialogButtonBox::Open);
            if (open == nullptr) {
              open = ButtonOf(*dialog, QDialogButtonBox::Save);
            }
            const bool is_grey =
                name->text() == path && open != nullptr && !open->isEnabled();
            *grey = is_grey ? *grey + 1 : 0;
            if (name->text() != path || *grey > 20) {
              *grey = 0;
              name->setFocus();
              name->selectAll();
              QTest::keyClicks(name, path);
            }
            if (QWidget* popup = QApplication::activePopupWidget()) {
              QTest::keyClick(popup, Qt::Key_Escape);
            }
            if (open != nullptr && open->isEnabled()) ClickCentre(open);
          },
          [] { return DialogInFront<QFileDialog>() == nullptr; }};
}

UserStep AnswerInputBox(const QString& prompt, const QString& text) {
  return {"answer the input box \"" + prompt.toStdString() + "\"",
          [] { return DialogInFront<QInputDialog>() != nullptr; },
          [=] {
            QInputDialog* dialog = DialogInFront<QInputDialog>();
            EXPECT_EQ(dialog->labelText(), prompt);
            auto* field = dialog->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            QTest::keyClicks(field, text);
            ClickCentre(ButtonOf(*dialog, QDialogButtonBox::Ok));
          }};
}

UserStep AnswerInputForm(const QString& prompt, const QStringList& filled,
                         const QStringList& typed) {
  // The form is the dialog in front that shows the prompt as a label.
  const auto form = [prompt]() -> QDialog* {
    QDialog* dialog = DialogInFront<QDialog>();
    if (dialog == nullptr) return nullptr;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
      if (label->text() == prompt) return dialog;
    }
    return nullptr;
  };
  return {"answer the form \"" + prompt.toStdString() + "\"",
          [form] { return form() != nullptr; },
          [=] {
            QDialog* dialog = form();
            const QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
            ASSERT_EQ(fields.size(), typed.size());
            for (qsizetype i = 0; i < fields.size(); ++i) {
              const QString shown = fields[i]->text();
              if (!filled.isEmpty()) {
                EXPECT_EQ(shown, filled.value(i))
                    << "field " << fields[i]->objectName().toStdString();
              }
              // The keys go where the form put the keyboard: the first
              // field, then each next one after a Tab.
              if (i > 0) QTest::keyClick(fields[i - 1], Qt::Key_Tab);
              if (typed[i] == shown) continue;
              if (typed[i].isEmpty()) {
                QTest::keyClick(fields[i], Qt::Key_Backspace);
              } else {
                QTest::keyClicks(fields[i], typed[i]);
              }
            }
            ClickCentre(ButtonOf(*dialog, QDialogButtonBox::Ok));
          }};
}

UserStep CancelDialog() {
  return {"cancel the dialog",
          [] { return DialogInFront<QDialog>() != nullptr; },
          [] {
            QDialog* dialog = DialogInFront<QDialog>();
            ClickCentre(ButtonOf(*dialog, QDialogButtonBox::Cancel));
          }};
}

UserStep Check(std::string name, std::function<void()> check) {
  return {std::move(name), [] { return NoDialogInFront(); }, std::move(check)};
}

}  // namespace toolkit::testing
