#pragma once

#include <QPointer>
#include <QWidget>

namespace tarnwell {

// Keeps a window from taking input while the object lives, then gives it
// back with the focus where it was (disabling a window drops its focus).
class InputBlocked {
 public:
  explicit InputBlocked(QWidget& window);
  ~InputBlocked();
  InputBlocked(const InputBlocked&) = delete;
  InputBlocked& operator=(const InputBlocked&) = delete;

  // Leaves the window disabled for good: the program is about to end.
  void StayBlocked() { is_staying_ = true; }

 private:
  QWidget& window_;
  QPointer<QWidget> focus_;
  bool is_staying_ = false;
};

}  // namespace tarnwell
