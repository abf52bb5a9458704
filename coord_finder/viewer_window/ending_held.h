#pragma once

#include "toolkit/dialogs_decorator.h"

namespace coord_finder {

// The dialogs of `dialogs`, except that End() only notes that the program
// was to end, so that the caller can first offer what would be lost.
class EndHeld : public toolkit::DialogsDecorator {
 public:
  using DialogsDecorator::DialogsDecorator;

  bool has_ended() const { return has_ended_; }

  void End() override { has_ended_ = true; }

 private:
  bool has_ended_ = false;
};

}  // namespace coord_finder
