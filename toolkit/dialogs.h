#pragma once

#include <string>
#include <vector>

namespace toolkit {

// Message-box button sets and icon, as the box codes.
inline constexpr int kOkOnly = 0;
// Unsaved changes: Save them, Discard them, or Cancel what was about to
// happen.
inline constexpr int kSaveDiscardCancel = 3;
inline constexpr int kYesNo = 4;
inline constexpr int kExclamation = 48;  // OK with the warning icon
// The second button (No) is the one Enter picks, where the first would lose
// someone's work.
inline constexpr int kDefaultButton2 = 256;

// Whether a box of these codes asks Yes or No; the low three bits choose the
// buttons, the rest the icon.
inline constexpr bool AsksYesNo(int buttons) { return (buttons & 7) == kYesNo; }
// Whether a box of these codes asks Save, Discard or Cancel.
inline constexpr bool AsksToSave(int buttons) {
  return (buttons & 7) == kSaveDiscardCancel;
}

// Answers of a message box.
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
inline constexpr int kSave = 8;
inline constexpr int kDiscard = 9;

// Everything modal or final goes through this one interface, so that tests
// can script the answers and see the program end without a display.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A modal box. An empty title shows the program's title; "\r\n" in the text
  // starts a new line. Returns kOk; kYes or kNo; or kSave, kDiscard or
  // kCancel, after the buttons asked for. Closing a box that asks Save,
  // Discard or Cancel is Cancel.
  virtual int MsgBox(const std::string& text, int buttons = kOkOnly,
                     const std::string& title = {}) = 0;

  // A modal input box without a default answer. Empty when cancelled.
  virtual std::string InputBox(const std::string& prompt) = 0;

  // A modal box asking for several texts at once: `prompt`, then one text
  // field per entry of `labels`, named by it and filled with the entry of
  // `answers` at the same place. Accepted, it puts the fields' texts in
  // `answers` and returns true; cancelled, it leaves `answers` alone and
  // returns false. A seam without such a box answers as cancelled.
  virtual bool InputForm(const std::string& prompt,
                         const std::vector<std::string>& labels,
                         std::vector<std::string>& answers) {
    static_cast<void>(prompt);
    static_cast<void>(labels);
    static_cast<void>(answers);
    return false;
  }

  // A modal box asking `text` with one button per entry of `answers`, in
  // that order; "&" marks the letter that presses a button with Alt. Enter
  // picks `default_answer`. Returns the index of the answer chosen, or -1
  // when the box is closed or Escape pressed, which the caller takes as its
  // Cancel. A seam without such a box answers -1.
  virtual int Choose(const std::string& text,
                     const std::vector<std::string>& answers,
                     int default_answer, const std::string& title = {}) {
    static_cast<void>(text);
    static_cast<void>(answers);
    static_cast<void>(default_answer);
    static_cast<void>(title);
    return -1;
  }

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

  // The save-file dialog, starting in the folder of `path` with its name
  // offered. `filter` as ShowOpen's; a name typed without an extension gets
  // the filter's. Writing over an existing file is confirmed inside the
  // dialog. Returns the chosen path, empty when cancelled; a seam without
  // such a dialog answers as cancelled.
  virtual std::string ShowSave(const std::string& filter,
                               const std::string& path) {
    static_cast<void>(filter);
    static_cast<void>(path);
    return {};
  }

  // Ends the program at once, asking nothing and saving nothing. The caller
  // must return straight after, without touching any state.
  virtual void End() = 0;
};

}  // namespace toolkit
