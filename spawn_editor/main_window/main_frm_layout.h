#pragma once

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tarnwell {

// The controls of the spawn editor window, each named as its object name.
// The window owns them through Qt's parent chain.
struct MainFrmControls {
  QLineEdit* mapfile = nullptr;
  QPushButton* Command1 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QComboBox* spawncmb = nullptr;
  QLineEdit* txtx = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* txty = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* txtz = nullptr;
  QLabel* Label3 = nullptr;
  QGroupBox* Frame3 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* fromtxt = nullptr;
  QLineEdit* totxt = nullptr;
  QLabel* Label5 = nullptr;
  QPushButton* changecmb = nullptr;
  QLineEdit* Changex = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* Changey = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit* Changez = nullptr;
  QLabel* Label8 = nullptr;
  QPushButton* resetcmd = nullptr;
  QPushButton* savecmb = nullptr;
};

// Creates every control at its fixed place (given in twips) inside `window`,
// with its caption or first text, and sets the focus order.
MainFrmControls BuildMainFrmControls(QWidget& window);

}  // namespace tarnwell
