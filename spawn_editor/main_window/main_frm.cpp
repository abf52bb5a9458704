#include "spawn_editor/main_window/main_frm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>

#include "spawn_editor/main_window/messages.h"
#include "toolkit/guard.h"
#include "toolkit/qt/app_icon.h"
#include "toolkit/qt/file_drops.h"
#include "toolkit/twips.h"

namespace tarnwell {

MainFrm::MainFrm(toolkit::Dialogs& dialogs, QWidget* parent)
    // A tool window: thin title bar with a close button only and no
    // taskbar button.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      ui_(BuildMainFrmControls(*this)) {
  setObjectName(QStringLiteral("MainFrm"));
  setWindowTitle(QString::fromLatin1(kProgramTitle));
  setAccessibleName(windowTitle());
  setWindowIcon(toolkit::AppIcon());
  // The client area; the controls keep their places whatever the size.
  resize(toolkit::TwipsToPixels(6450), toolkit::TwipsToPixels(3315));

  OnClick(ui_.Command1, &MainFrm::Command1_Click);
  OnClick(ui_.changecmb, &MainFrm::changecmb_Click);
  OnClick(ui_.resetcmd, &MainFrm::resetcmd_Click);
  OnClick(ui_.savecmb, &MainFrm::savecmb_Click);
  // `activated` comes from a pick in the list (mouse or arrow keys), never
  // from typing into the text field.
  connect(ui_.spawncmb, &QComboBox::activated, this,
          [this](int) { RunCommand([this] { spawncmb_Click(); }); });
  new toolkit::FileDrops(
      *this, [this] { return commands_running_ > 0; },
      [this](const QString& path) { OpenFile(path); });

  ui_.Command1->setFocus();
}

void MainFrm::OpenFile(const QString& path) {
  RunCommand([this, file = path.toStdString()] { OpenMap(file); });
}

void MainFrm::OnClick(QPushButton* button, void (MainFrm::*handler)()) {
  connect(button, &QPushButton::clicked, this, [this, handler] {
    RunCommand([this, handler] { (this->*handler)(); });
  });
}

void MainFrm::RunCommand(const std::function<void()>& command) {
  ++commands_running_;
  toolkit::RunGuarded(dialogs_, command);
  --commands_running_;
}

void MainFrm::closeEvent(QCloseEvent* event) {
  // A tool window does not end the application by itself when it closes.
  event->accept();
  toolkit::RunGuarded(dialogs_, [this] { dialogs_.End(); });
}

}  // namespace tarnwell
