#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "toolkit/dialogs.h"

class QDialog;

namespace toolkit {

// The real dialogs: Qt's message box, input box, a form of text fields and
// the file dialog, each modal to the program's main window and centred over
// it.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QString program_title);

  // The window every dialog belongs to. Set once, before the window shows.
  void SetMainWindow(QWidget* window) { main_window_ = window; }
  // Whether End() has been called.
  bool has_ended() const { return has_ended_; }

  int MsgBox(const std::string& text, int buttons,
             const std::string& title) override;
  std::string InputBox(const std::string& prompt) override;
  bool InputForm(const std::string& prompt,
                 const std::vector<std::string>& labels,
                 std::vector<std::string>& answers) override;
  int Choose(const std::string& text, const std::vector<std::string>& answers,
             int default_answer, const std::string& title) override;
  std::string ShowOpen(const std::string& filter) override;
  std::string ShowOpenIn(const std::string& filter,
                         const std::string& folder) override;
  std::string ShowSave(const std::string& filter,
                       const std::string& path) override;
  void End() override;

 private:
  QString TitleOr(const std::string& title) const;
  // Makes a dialog modal to the main window and centred over it.
  void Attach(QDialog& dialog) const;

  QString program_title_;
  QPointer<QWidget> main_window_;
  bool has_ended_ = false;
};

// "Map Files (*.map)|*.map" in Qt's name-filter form: "Map Files (*.map)".
QString ToQtNameFilters(const QString& filter);

}  // namespace toolkit
