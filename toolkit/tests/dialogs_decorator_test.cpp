/*
 * Checks that DialogsDecorator hands each Dialogs call unchanged to the Dialogs it wraps and
 * returns that one's answer. Each case scripts one answer on a ScriptedDialogs and asks once
 * through the decorator. It then compares the answer, as text, and checks that exactly one call
 * with the expected fields reached the wrapped dialogs. End is checked on its own, through
 * ended().
 */
#include "toolkit/dialogs_decorator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/testing/scripted_dialogs.h"

namespace toolkit {
namespace {

// Dialogs gives InputForm, Choose, ShowOpenIn and ShowSave answers of its own,
// so a decorator that missed one would still build and quietly answer for the
// wrapped one.
TEST(DialogsDecoratorTest, HandsEveryCallAndItsAnswerToTheWrappedDialogs) {
  using Kind = ScriptedDialogs::Kind;
  // One question per case, with the wrapped dialogs' expected record and the answer as text.
  struct Case {
    const char* name;
    // Scripts the wrapped dialogs' answer.
    std::function<void(ScriptedDialogs&)> script;
    // Asks through the decorator; the answer, as text.
    std::function<std::string(Dialogs&)> ask;
    ScriptedDialogs::Call call;
    std::string answer;
  };
  // InputBox and InputForm take no title, so they record the wrapped dialogs' program title, Prog.
  // The file dialogs record an empty title.
  const Case cases[] = {
      {"a message box",
       [](ScriptedDialogs& d) { d.msgbox_answers.push_back(kYes); },
       [](Dialogs& d) {
         return std::to_string(d.MsgBox("Sure?", kYesNo, "Asking"));
       },
       {Kind::kMsgBox, "Sure?", kYesNo, "Asking", {}, {}, {}},
       std::to_string(kYes)},
      {"an input box",
       [](ScriptedDialogs& d) { d.input_answers.push_back("Isle"); },
       [](Dialogs& d) { return d.InputBox("Name?"); },
       {Kind::kInputBox, "Name?", 0, "Prog", {}, {}, {}},
       "Isle"},
      {"an input form",
       [](ScriptedDialogs& d) {
         d.form_answers.push_back(std::vector<std::string>{"3", "4"});
       },
       [](Dialogs& d) {
         // Starting with 1 and 2 lets the record show what the form was filled with, while the
         // answer shows what replaced it: "accepted 34".
         std::vector<std::string> answers{"1", "2"};
         const bool is_accepted = d.InputForm("Where?", {"X", "Y"}, answers);
         return (is_accepted ? "accepted " : "cancelled ") + answers[0] +
                answers[1];
       },
       {Kind::kInputForm, "Where?", 0, "Prog", {}, {"X", "Y"}, {"1", "2"}},
       "accepted 34"},
      {"a choice",
       [](ScriptedDialogs& d) { d.choose_answers.push_back(1); },
       [](Dialogs& d) {
         return std::to_string(d.Choose("Which?", {"&A", "&B"}, 0, "Asking"));
       },
       {Kind::kChoose, "Which?", 0, "Asking", {}, {"&A", "&B"}, {}},
       "1"},
      {"the open dialog",
       [](ScriptedDialogs& d) { d.open_answers.push_back("/a.map"); },
       [](Dialogs& d) { return d.ShowOpen("Maps|*.map"); },
       {Kind::kShowOpen, "Maps|*.map", 0, "", {}, {}, {}},
       "/a.map"},
      {"the open dialog in a folder",
       [](ScriptedDialogs& d) { d.open_answers.push_back("/maps/b.map"); },
       [](Dialogs& d) { return d.ShowOpenIn("Maps|*.map", "/maps"); },
       {Kind::kShowOpen, "Maps|*.map", 0, "", "/maps", {}, {}},
       "/maps/b.map"},
      {"the save dialog",
       [](ScriptedDialogs& d) { d.save_answers.push_back("/maps/c.mvf"); },
       [](Dialogs& d) { return d.ShowSave("Views|*.mvf", "/maps/isle.mvf"); },
       {Kind::kShowSave, "Views|*.mvf", 0, "", "/maps/isle.mvf", {}, {}},
       "/maps/c.mvf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new wrapped dialogs for each case, so calls holds only this case's call.
    ScriptedDialogs wrapped("Prog");
    c.script(wrapped);
    DialogsDecorator decorator(wrapped);
    EXPECT_EQ(c.ask(decorator), c.answer);
    // Exactly one call: the decorator neither answers on its own nor asks twice.
    ASSERT_EQ(wrapped.calls.size(), 1u);
    const ScriptedDialogs::Call& call = wrapped.calls[0];
    EXPECT_EQ(call.kind, c.call.kind);
    EXPECT_EQ(call.text, c.call.text);
    EXPECT_EQ(call.buttons, c.call.buttons);
    EXPECT_EQ(call.title, c.call.title);
    EXPECT_EQ(call.folder, c.call.folder);
    EXPECT_EQ(call.labels, c.call.labels);
    EXPECT_EQ(call.filled, c.call.filled);
  }
}

TEST(DialogsDecoratorTest, EndsTheWrappedDialogs) {
  ScriptedDialogs wrapped("Prog");
  DialogsDecorator decorator(wrapped);
  // End must reach the wrapped dialogs and raise its end_count.
  decorator.End();
  EXPECT_TRUE(wrapped.ended());
}

}  // namespace
}  // namespace toolkit
