#pragma once

#include <QString>

#include "toolkit/dialogs.h"

namespace toolkit {

// The real dialogs: Qt's message box, input box and file dialog, parented to
// the active window.
class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QString program_title);

  int MsgBox(const std::string& text, int buttons,
             const std::string& title) override;
  std::string InputBox(const std::string& prompt) override;
  std::string ShowOpen(const std::string& filter) override;
  void End() override;

 private:
  QString TitleOr(const std::string& title) const;

  QString program_title_;
};

// "Map Files (*.map)|*.map" in Qt's name-filter form: "Map Files (*.map)".
QString ToQtNameFilters(const QString& filter);

}  // namespace toolkit
