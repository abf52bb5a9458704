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
  bool is_leaving = false;

  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (is_leaving) return;
    if (next == steps_.size()) {
      if (acts_running == 0 && NoDialogInFront()) {
        is_leaving = true;
        QCoreApplication::exit(kScriptDone);
      }
      return;
    }
    if (!steps_[next].ready()) return;
    std::function<void()> act = steps_[next].act;
    ++next;
    outcome.steps_done = next;
    // Scheduled, not run here: an act that opens a modal dialog blocks until
    // a later step answers it, and that later step is found by this timer.
    QTimer::singleShot(0, [act, &acts_running] {
      ++acts_running;
      act();
      --acts_running;
    });
  });
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [&] {
    is_leaving = true;
    if (next < steps_.size())
      outcome.stuck_at = steps_[next].name;
    else
      outcome.stuck_at = "(the last step's act never returned)";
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
              if (action->text() != caption) continue;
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
          if (action->text() != caption) continue;
          QTest::mouseClick(menu, Qt::LeftButton, {},
                            menu->actionGeometry(action).center());
          return;
        }
        ADD_FAILURE() << "no " << caption.toStdString() << " in the menu";
      }};
}

UserStep AnswerMessageBox(const QString& text_start, const QString& title,
                          QMessageBox::StandardButton button) {
  return {"answer the box \"" + text_start.toStdString() + "\"",
          [] { return DialogInFront<QMessageBox>() != nullptr; },
          [=] {
            QMessageBox* box = DialogInFront<QMessageBox>();
            EXPECT_TRUE(box->text().startsWith(text_start))
                << "the box says: " << box->text().toStdString();
            EXPECT_EQ(box->windowTitle(), title);
            ClickCentre(box->button(button));
          }};
}

UserStep ChooseFile(const QString& path) {
  return {"choose " + path.toStdString(),
          [] { return DialogInFront<QFileDialog>() != nullptr; },
          [path] {
            QFileDialog* dialog = DialogInFront<QFileDialog>();
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr) << "the file dialog has no name field";
            name->setFocus();
            QTest::keyClicks(name, path);
            ClickCentre(ButtonOf(*dialog, QDialogButtonBox::Open));
          }};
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
