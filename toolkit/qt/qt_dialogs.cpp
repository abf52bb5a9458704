#include "toolkit/qt/qt_dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QVBoxLayout>
#include <cstddef>

namespace toolkit {
namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text).replace("\r\n", "\n");
}

// "&Merge" as a screen reader says it: "Merge"; "&&" is a plain "&".
QString WithoutAccessKey(const QString& caption) {
  QString plain;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

// A message box of named answers that Escape and its close button leave
// with none of them: Qt's own ignores both unless one answer is Cancel.
class ChoiceBox : public QMessageBox {
 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel)) {
      reject();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    reject();
  }
};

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
  QMessageBox box;
  Attach(box);
  box.setWindowTitle(TitleOr(title));
  box.setText(FromUtf8(text));
  box.setIcon((buttons & kExclamation) == kExclamation ? QMessageBox::Warning
                                                       : QMessageBox::NoIcon);
  if (AsksYesNo(buttons)) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton((buttons & kDefaultButton2) != 0 ? QMessageBox::No
                                                          : QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes ? kYes : kNo;
  }
  if (AsksToSave(buttons)) {
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard |
                           QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
      case QMessageBox::Save:
        return kSave;
      case QMessageBox::Discard:
        return kDiscard;
      default:
        return kCancel;
    }
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return kOk;
}

int QtDialogs::Choose(const std::string& text,
                      const std::vector<std::string>& answers,
                      int default_answer, const std::string& title) {
  ChoiceBox box;
  Attach(box);
  box.setWindowTitle(TitleOr(title));
  box.setText(FromUtf8(text));
  std::vector<QPushButton*> buttons;
  for (const std::string& answer : answers) {
    const QString caption = FromUtf8(answer);
    QPushButton* button = box.addButton(caption, QMessageBox::ActionRole);
    button->setAccessibleName(WithoutAccessKey(caption));
    buttons.push_back(button);
  }
  if (default_answer >= 0 &&
      static_cast<std::size_t>(default_answer) < buttons.size()) {
    box.setDefaultButton(buttons[default_answer]);
  }
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  }
  return -1;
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

bool QtDialogs::InputForm(const std::string& prompt,
                          const std::vector<std::string>& labels,
                          std::vector<std::string>& answers) {
  QDialog dialog;
  Attach(dialog);
  dialog.setWindowTitle(program_title_);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(FromUtf8(prompt), &dialog));
  auto* form = new QFormLayout;
  layout->addLayout(form);
  std::vector<QLineEdit*> fields;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    auto* field = new QLineEdit(&dialog);
    const QString label = FromUtf8(labels[i]);
    field->setObjectName(label);
    field->setAccessibleName(label);
    if (i < answers.size()) {
      field->setText(FromUtf8(answers[i]));
      // What the box shows is offered, not kept: the first key typed
      // replaces it, as a Tab into any other box does.
      field->selectAll();
    }
    form->addRow(label, field);
    fields.push_back(field);
  }
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog,
                   &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog,
                   &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  answers.clear();
  for (const QLineEdit* field : fields) {
    answers.push_back(field->text().toStdString());
  }
  return true;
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

std::string QtDialogs::ShowSave(const std::string& filter,
                                const std::string& path) {
  QFileDialog dialog;
  Attach(dialog);
  const QFileInfo offered(QString::fromStdString(path));
  if (offered.absoluteDir().exists())
    dialog.setDirectory(offered.absolutePath());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QString filters = ToQtNameFilters(QString::fromStdString(filter));
  dialog.setNameFilter(filters);
  // "Map View Files (*.mvf)": a name typed without ".mvf" gets it.
  const qsizetype star = filters.indexOf(QLatin1String("*."));
  if (star >= 0) {
    const qsizetype end = filters.indexOf(QRegularExpression("[ );]"), star);
    dialog.setDefaultSuffix(
        filters.mid(star + 2, end < 0 ? -1 : end - star - 2));
  }
  // The dialog reads double quotes in its name field as quoting several
  // names, and would save under a part of the name offered: it offers the
  // name without them.
  dialog.selectFile(offered.fileName().remove(QLatin1Char('"')));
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
