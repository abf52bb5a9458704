#pragma once

#include <string>

namespace toolkit {

// Message-box button sets and icon, as the box codes.
inline constexpr int kOkOnly = 0;
inline constexpr int kYesNo = 4;
inline constexpr int kExclamation = 48;  // OK with the warning icon

// Whether a box of these codes asks Yes or No; the low three bits choose the
// buttons, the rest the icon.
inline constexpr bool AsksYesNo(int buttons) { return (buttons & 7) == kYesNo; }

// Answers of a message box.
inline constexpr int kOk = 1;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;

// Everything modal or final goes through this one interface, so that tests
// can script the answers and see the program end without a display.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A modal box. An empty title shows the program's title; "\r\n" in the text
  // starts a new line. Returns kOk, kYes or kNo.
  virtual int MsgBox(const std::string& text, int buttons = kOkOnly,
                     const std::string& title = {}) = 0;

  // A modal input box without a default answer. Empty when cancelled.
  virtual std::string InputBox(const std::string& prompt) = 0;

  // The open-file dialog. `filter` is "Description|pattern". Returns the
  // chosen path, empty when cancelled; a name that does not exist may be typed.
  virtual std::string ShowOpen(const std::string& filter) = 0;

  // The same dialog, starting in `folder` when that names an existing
  // folder, and where ShowOpen starts otherwise. A seam without a folder of
  // its own shows ShowOpen's dialog.
  virtual std::string ShowOpenIn(const std::string& filter,
                                 const std::string& folder) {
    static_cast<void>(folder);
    return ShowOpen(filter);
  }

  // Ends the program at once, asking nothing and saving nothing. The caller
  // must return straight after, without touching any state.
  virtual void End() = 0;
};

}  // namespace toolkit
