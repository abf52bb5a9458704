#include "toolkit/qt/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>
#include <QThread>
#include <QWidget>
#include <cstdlib>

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

int QtDialogs::MsgBox(const std::string& text, int buttons,
                      const std::string& title) {
  const bool asks = (buttons & 7) == kYesNo;
  QMessageBox box(QApplication::activeWindow());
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
  bool accepted = false;
  const QString text = QInputDialog::getText(
      QApplication::activeWindow(), program_title_, FromUtf8(prompt),
      QLineEdit::Normal, QString(), &accepted);
  return accepted ? text.toStdString() : std::string();
}

std::string QtDialogs::ShowOpen(const std::string& filter) {
  // AnyFile, so that the user may type a name that does not exist; the
  // caller checks existence itself.
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(ToQtNameFilters(QString::fromStdString(filter)));
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? std::string() : files.first().toStdString();
}

void QtDialogs::End() {
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  if (QThread::currentThread()->loopLevel() == 0) {
    // No event loop to leave yet: nothing is pending, so stop here.
    std::_Exit(0);
  }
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
