/*
 * Tests RunGuarded with ScriptedDialogs, which records every dialog call and counts how often the
 * program is ended. A command that returns normally shows nothing and ends nothing. Each kind of
 * exception that escapes produces exactly one numbered "Run-time error" message, titled with the
 * program name, followed by one end. The last test checks the answers ScriptedDialogs gives when
 * nothing is scripted.
 */
#include "toolkit/guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "toolkit/runtime_error.h"
#include "toolkit/testing/scripted_dialogs.h"

namespace toolkit {
namespace {

TEST(RunGuardedTest, CommandThatSucceedsShowsNothing) {
  ScriptedDialogs dialogs("Tarnwick");
  bool ran = false;
  RunGuarded(dialogs, [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_FALSE(dialogs.ended());
}

TEST(RunGuardedTest, UntrappedErrorsAreShownWithNumberThenEnd) {
  struct Case {
    std::function<void()> command;
    std::string message;
  };
  // RuntimeError keeps its own number and text, and std::bad_alloc becomes 7. A std::logic_error
  // becomes 51 with its what() after "Internal error: ", and a thrown int becomes 51 with no
  // detail.
  const Case cases[] = {
      {[] { throw RuntimeError(kErrTypeMismatch); },
       "Run-time error '13':\r\n\r\nType mismatch"},
      {[] { throw RuntimeError(kErrSubscript); },
       "Run-time error '9':\r\n\r\nSubscript out of range"},
      {[] { throw std::bad_alloc(); },
       "Run-time error '7':\r\n\r\nOut of memory"},
      {[] { throw std::logic_error("boom"); },
       "Run-time error '51':\r\n\r\nInternal error: boom"},
      {[] { throw 42; }, "Run-time error '51':\r\n\r\nInternal error"},
  };
  for (const Case& c : cases) {
    // A fresh ScriptedDialogs for each case, so calls and end_count count only that case.
    ScriptedDialogs dialogs("Ostravel");
    RunGuarded(dialogs, c.command);
    ASSERT_EQ(dialogs.calls.size(), 1u) << c.message;
    EXPECT_EQ(dialogs.calls[0].text, c.message);
    EXPECT_EQ(dialogs.calls[0].title, "Ostravel");
    EXPECT_EQ(dialogs.end_count, 1);
  }
}

TEST(ScriptedDialogsTest, UnscriptedQuestionsGetTheSafeAnswer) {
  ScriptedDialogs dialogs("Tarnwick");
  // An unscripted yes/no question gets kNo. An explicit title is used as given, while an empty one
  // falls back to the program name, as checked on the last two lines.
  EXPECT_EQ(dialogs.MsgBox("Sure?", kYesNo, "Reset?"), kNo);
  EXPECT_EQ(dialogs.MsgBox("Done", kOkOnly, {}), kOk);
  EXPECT_EQ(dialogs.InputBox("X Cord"), "");
  EXPECT_EQ(dialogs.ShowOpen("Map Files (*.map)|*.map"), "");
  EXPECT_EQ(dialogs.calls[0].title, "Reset?");
  EXPECT_EQ(dialogs.calls[1].title, "Tarnwick");
}

}  // namespace
}  // namespace toolkit
