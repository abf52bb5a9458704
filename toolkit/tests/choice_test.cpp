// The box asking a question with named answers, as Qt shows it to a user at
// the mouse and the keyboard, and as tests script it.

#include <gtest/gtest.h>

#include <QAbstractButton>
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

using testing::ChooseOnMessageBox;
using testing::HasEndedAfterAll;
using testing::PressEnterOnMessageBox;
using testing::PressKeyOnMessageBox;
using testing::UserScript;
using testing::UserStep;

constexpr char kQuestion[] = "Another program changed isle.map.";
// The & marks each answer's access key, so Alt+M picks Merge. The button text keeps the &, and the
// accessible name drops it.
const std::vector<std::string> kAnswers = {"&Merge", "&Write Over", "&Cancel"};

// Null when no modal widget is in front, or when the one in front is not a QMessageBox.
QMessageBox* BoxInFront() {
  return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

TEST(ChoiceTest, TheRealBoxGivesTheIndexOfTheAnswerTheUserTook) {
  struct Case {
    const char* name;
    UserStep step;
    int answer;
  };
  // Each expected answer is an index into kAnswers. Choose is given 2 as its default below, so
  // Enter gives 2 (Cancel), and Escape gives -1.
  const Case cases[] = {
      {"clicked by name", ChooseOnMessageBox(kQuestion, "Tarn", "Write Over"),
       1},
      {"Enter is the default answer", PressEnterOnMessageBox(kQuestion, "Tarn"),
       2},
      {"Alt and an access key",
       PressKeyOnMessageBox(kQuestion, "Tarn", Qt::Key_M, Qt::AltModifier), 0},
      {"Escape is none of them",
       PressKeyOnMessageBox(kQuestion, "Tarn", Qt::Key_Escape, {}), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QtDialogs dialogs(QStringLiteral("Tarnwell"));
    // -2 differs from every index and from -1, so a Choose that never assigns answer fails the
    // check.
    int answer = -2;
    UserScript user;
    user.Then(c.step);
    // The user's step acts on the box that Choose opens inside Run.
    EXPECT_TRUE(HasEndedAfterAll(user.Run([&] {
      answer = dialogs.Choose(kQuestion, kAnswers, 2, "Tarn");
      return 0;
    })));
    EXPECT_EQ(answer, c.answer);
  }
}

TEST(ChoiceTest, TheRealBoxShowsEachAnswerAndClosingItIsNoneOfThem) {
  QtDialogs dialogs(QStringLiteral("Tarnwell"));
  int answer = -2;
  UserScript user;
  // Waits until a message box is in front, checks it, and closes it without taking any answer.
  user.Then(
      {"look and close the box", [] { return BoxInFront() != nullptr; },
       [] {
         QMessageBox* box = BoxInFront();
         EXPECT_EQ(box->windowTitle(), "Tarnwell");
         QStringList shown;
         QStringList read_out;
         for (QAbstractButton* button : box->buttons()) {
           shown << button->text();
           read_out << button->accessibleName();
         }
         // Sorting makes the check depend only on which buttons are there, not on their order.
         shown.sort();
         read_out.sort();
         EXPECT_EQ(shown, QStringList({"&Cancel", "&Merge", "&Write Over"}));
         EXPECT_EQ(read_out, QStringList({"Cancel", "Merge", "Write Over"}));
         box->close();
       }});
  EXPECT_TRUE(HasEndedAfterAll(user.Run([&] {
    // Without a title, through the seam as the programs ask.
    Dialogs& seam = dialogs;
    // Called through the Dialogs reference without a title; the box is still expected to carry the
    // program's title, Tarnwell.
    answer = seam.Choose(kQuestion, kAnswers, 0);
    return 0;
  })));
  // Closing the box gives -1, the same as Escape.
  EXPECT_EQ(answer, -1);
}

TEST(ChoiceTest, ScriptedAnswersAreRecordedAndNoneIsCancelled) {
  ScriptedDialogs dialogs("Tarnwell");
  Dialogs& seam = dialogs;
  // An empty choose_answers queue gives -1, and the call is still recorded, with the program's
  // title.
  EXPECT_EQ(seam.Choose(kQuestion, kAnswers, 0), -1);
  dialogs.choose_answers = {1};
  EXPECT_EQ(dialogs.Choose(kQuestion, kAnswers, 0, "Tarn"), 1);
  ASSERT_EQ(dialogs.calls.size(), 2u);
  const ScriptedDialogs::Call& asked = dialogs.calls[0];
  EXPECT_EQ(asked.kind, ScriptedDialogs::Kind::kChoose);
  EXPECT_EQ(asked.text, kQuestion);
  EXPECT_EQ(asked.title, "Tarnwell");
  EXPECT_EQ(asked.labels, kAnswers);
  EXPECT_EQ(asked.default_answer, 0);
  EXPECT_EQ(dialogs.calls[1].title, "Tarn");
}

}  // namespace
}  // namespace toolkit
