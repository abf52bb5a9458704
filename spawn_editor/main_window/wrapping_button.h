#pragma once

#include <QPushButton>

namespace tarnwell {

// A push button whose caption breaks into lines at spaces when it is wider
// than the button, so that a tall, narrow button shows all of it.
class WrappingButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarnwell
