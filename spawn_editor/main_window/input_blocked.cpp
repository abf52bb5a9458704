/*
 * Disables the window for the object's lifetime; unless StayBlocked was called, the destructor
 * re-enables it and restores the focus.
 */
#include "spawn_editor/main_window/input_blocked.h"

namespace tarnwell {

InputBlocked::InputBlocked(QWidget& window)
    : window_(window), focus_(window.focusWidget()) {
  window_.setEnabled(false);
}

InputBlocked::~InputBlocked() {
  if (is_staying_) return;
  window_.setEnabled(true);
  if (focus_ != nullptr) focus_->setFocus();
}

}  // namespace tarnwell
