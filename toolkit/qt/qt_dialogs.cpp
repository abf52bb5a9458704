#include "toolkit/qt/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

namespace toolkit {
namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text).replace("\r\n", "\n");
}

}  // namespace

QtDialogs::QtDialogs(QString program_title)
    : program_title_(std::move(program_title)) {}

QString QtDialogs::TitleOr(const std::string& title) const {
  return title.empty() ? program_title_ : QString::fromStdString(title);
}

void QtDialogs::Attach(QDialog& dialog) const {
  dialog.setParent(main_window_, dialog.windowFlags());
  dialog.setWindowModality(Qt::WindowModal);
  // A window disabled while a command runs passes that on to the dialogs
  // it owns; a dialog must always take its answer.
  dialog.setEnabled(true);
}

int QtDialogs::MsgBox(const std::string& text, int buttons,
                      const std::string& title) {
  const bool asks = AsksYesNo(buttons);
  QMessageBox box;
  Attach(box);
  box.setWindowTitle(TitleOr(title));
  box.setText(FromUtf8(text));
  box.setIcon((buttons & kExclamation) == kExclamation ? QMessageBox::Warning
                                                       : QMessageBox::NoIcon);
  if (asks) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  const int clicked = box.exec();
  if (!asks) return kOk;
  return clicked == QMessageBox::Yes ? kYes : kNo;
}

std::string QtDialogs::InputBox(const std::string& prompt) {
  QInputDialog dialog;
  Attach(dialog);
  dialog.setWindowTitle(program_title_);
  dialog.setLabelText(FromUtf8(prompt));
  dialog.setInputMode(QInputDialog::TextInput);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().toStdString();
}

std::string QtDialogs::ShowOpen(const std::string& filter) {
  return ShowOpenIn(filter, {});
}

std::string QtDialogs::ShowOpenIn(const std::string& filter,
                                  const std::string& folder) {
  // AnyFile, so that the user may type a name that does not exist; the
  // caller checks existence itself.
  QFileDialog dialog;
  Attach(dialog);
  // Without a folder the dialog starts where Qt's own would.
  const QString start = QString::fromStdString(folder);
  if (!start.isEmpty() && QFileInfo(start).isDir()) dialog.setDirectory(start);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(ToQtNameFilters(QString::fromStdString(filter)));
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? std::string() : files.first().toStdString();
}

void QtDialogs::End() {
  has_ended_ = true;
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  // Leaves every event loop, modal ones included. Before the main loop runs
  // this does nothing, and RunProgram sees has_ended() instead.
  QCoreApplication::exit(0);
}

QString ToQtNameFilters(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i];
    const QString patterns = QString(parts[i + 1]).replace(';', ' ');
    const QString suffix = "(" + patterns + ")";
    filters << (description.endsWith(suffix) ? description
                                             : description + " " + suffix);
  }
  if (filters.isEmpty()) return filter;
  return filters.join(";;");
}

}  // namespace toolkit
