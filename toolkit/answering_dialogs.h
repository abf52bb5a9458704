#pragma once

#include <string>

#include "toolkit/dialogs.h"

namespace toolkit {

// Dialogs that show nothing and give every question the one answer
// `answer`: for running code that may ask (the float codec's "go on?")
// where the caller has already decided, or will say why in its own words.
class AnsweringDialogs : public Dialogs {
 public:
  explicit AnsweringDialogs(int answer) : answer_(answer) {}

  int MsgBox(const std::string&, int, const std::string&) override {
    return answer_;
  }
  std::string InputBox(const std::string&) override { return {}; }
  std::string ShowOpen(const std::string&) override { return {}; }
  void End() override {}

 private:
  int answer_;
};

}  // namespace toolkit
