// The question about unsaved changes and the box asking for several texts,
// both as Qt shows them to a user and as tests script them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <string>
#include <vector>

#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/testing/user_script.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace toolkit {
namespace {

using testing::AnswerInputForm;
using testing::AnswerMessageBox;
using testing::CancelDialog;
using testing::HasEndedAfterAll;
using testing::UserScript;
using testing::UserStep;

constexpr char kQuestion[] = "Save the changes?";

// Each case builds a fresh QtDialogs and UserScript, so a click left over from one button cannot
// answer the next case's box.
TEST(SaveQuestionTest, EachButtonOfTheRealBoxGivesItsAnswer) {
  struct Case {
    QMessageBox::StandardButton clicked;
    int answer;
  };
  const Case cases[] = {
      {QMessageBox::Save, kSave},
      {QMessageBox::Discard, kDiscard},
      {QMessageBox::Cancel, kCancel},
  };
  for (const Case& c : cases) {
    // Tags any failure with the expected answer, so the failing case can be told apart.
    SCOPED_TRACE(c.answer);
    QtDialogs dialogs(QStringLiteral("Ostravel"));
    int answer = 0;
    UserScript user;
    user.Then(AnswerMessageBox(kQuestion, "Ostravel", c.clicked));
    // MsgBox blocks while its box is modal, so the answer comes out through the captured
    // reference; the lambda's own return is a fixed 0.
    EXPECT_TRUE(HasEndedAfterAll(user.Run([&] {
      answer = dialogs.MsgBox(kQuestion, kSaveDiscardCancel, {});
      return 0;
    })));
    EXPECT_EQ(answer, c.answer);
  }
}

TEST(SaveQuestionTest, EscapeOnTheRealBoxIsCancel) {
  QtDialogs dialogs(QStringLiteral("Ostravel"));
  int answer = 0;
  UserScript user;
  // A hand-made step: a name, a condition and an action. The action runs only once the condition
  // holds.
  user.Then(
      {"press Esc",
       [] {
         // The step waits until a QMessageBox is the active modal widget; before MsgBox opens it,
         // there is nothing to receive the key.
         return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) !=
                nullptr;
       },
       [] {
         QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
       }});
  EXPECT_TRUE(HasEndedAfterAll(user.Run([&] {
    answer = dialogs.MsgBox(kQuestion, kSaveDiscardCancel, {});
    return 0;
  })));
  // No button is clicked, so this answer rests only on Escape mapping to kCancel.
  EXPECT_EQ(answer, kCancel);
}

TEST(SaveQuestionTest, TheRealFormShowsTheTextsGivenAndReturnsThoseTyped) {
  QtDialogs dialogs(QStringLiteral("Ostravel"));
  const std::vector<std::string> labels = {"X", "Y", "Z"};
  // The script is given the three texts the form should start with and the three to type; the
  // middle one is typed empty.
  std::vector<std::string> answers = {"1.5", "-2", "0"};
  bool is_accepted = false;
  UserScript user;
  user.Then(AnswerInputForm("Spawn 3", {"1.5", "-2", "0"}, {"7", "", "1e3"}));
  EXPECT_TRUE(HasEndedAfterAll(user.Run([&] {
    is_accepted = dialogs.InputForm("Spawn 3", labels, answers);
    return 0;
  })));
  EXPECT_TRUE(is_accepted);
  // The empty second answer shows that a cleared field comes back as "", not as the old "-2".
  EXPECT_EQ(answers, (std::vector<std::string>{"7", "", "1e3"}));

  // The second run starts from the typed values; cancelling must leave them untouched.
  UserScript cancelling;
  cancelling.Then(CancelDialog());
  EXPECT_TRUE(HasEndedAfterAll(cancelling.Run([&] {
    is_accepted = dialogs.InputForm("Spawn 3", labels, answers);
    return 0;
  })));
  EXPECT_FALSE(is_accepted);
  EXPECT_EQ(answers, (std::vector<std::string>{"7", "", "1e3"}));
}

TEST(SaveQuestionTest, ScriptedAnswersAndTheSafeOnesWithoutAScript) {
  // With nothing queued, ScriptedDialogs gives the cautious answers: kCancel from MsgBox, and
  // false from InputForm with the texts unchanged.
  ScriptedDialogs dialogs("Ostravel");
  EXPECT_EQ(dialogs.MsgBox(kQuestion, kSaveDiscardCancel, {}), kCancel);
  dialogs.msgbox_answers = {kDiscard};
  EXPECT_EQ(dialogs.MsgBox(kQuestion, kSaveDiscardCancel, {}), kDiscard);

  std::vector<std::string> answers = {"1", "2", "3"};
  EXPECT_FALSE(dialogs.InputForm("Spawn 0", {"X", "Y", "Z"}, answers));
  EXPECT_EQ(answers, (std::vector<std::string>{"1", "2", "3"}));
  // Queued form answers are used in order: the nullopt acts as a cancel, and the vector is
  // accepted and written into answers.
  dialogs.form_answers = {std::nullopt,
                          std::vector<std::string>{"4", "5", "6"}};
  EXPECT_FALSE(dialogs.InputForm("Spawn 0", {"X", "Y", "Z"}, answers));
  EXPECT_TRUE(dialogs.InputForm("Spawn 0", {"X", "Y", "Z"}, answers));
  EXPECT_EQ(answers, (std::vector<std::string>{"4", "5", "6"}));
  // calls keeps each request. The last one recorded the texts the form was filled with when asked,
  // {"1", "2", "3"}, not the answer that replaced them.
  const ScriptedDialogs::Call& asked = dialogs.calls.back();
  EXPECT_EQ(asked.kind, ScriptedDialogs::Kind::kInputForm);
  EXPECT_EQ(asked.labels, (std::vector<std::string>{"X", "Y", "Z"}));
  EXPECT_EQ(asked.filled, (std::vector<std::string>{"1", "2", "3"}));
}

}  // namespace
}  // namespace toolkit
