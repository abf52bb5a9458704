#include "spawn_editor/main_window/main_frm_layout.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstddef>
#include <iterator>

#include "spawn_editor/main_window/wrapping_button.h"
#include "toolkit/twips.h"

namespace tarnwell {
namespace {

struct Twips {
  double left;
  double top;
  double width;
  double height;
};

template <typename Control>
Control* Place(QWidget* container, const char* name, Twips at) {
  auto* control = new Control(container);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(
      toolkit::TwipsToPixels(at.left), toolkit::TwipsToPixels(at.top),
      toolkit::TwipsToPixels(at.width), toolkit::TwipsToPixels(at.height));
  return control;
}

QLineEdit* TextBox(QWidget* container, const char* name, Twips at,
                   const char* text) {
  auto* box = Place<QLineEdit>(container, name, at);
  box->setText(QString::fromLatin1(text));
  box->setAccessibleName(QString::fromLatin1(name));
  return box;
}

QPushButton* Button(QWidget* container, const char* name, Twips at,
                    const char* caption) {
  auto* button = Place<WrappingButton>(container, name, at);
  button->setText(QString::fromLatin1(caption));
  button->setAccessibleName(button->text());
  return button;
}

QGroupBox* Frame(QWidget* container, const char* name, Twips at,
                 const char* caption) {
  auto* frame = Place<QGroupBox>(container, name, at);
  frame->setTitle(QString::fromLatin1(caption));
  frame->setAccessibleName(frame->title());
  return frame;
}

QLabel* Label(QWidget* container, const char* name, Twips at,
              const char* caption) {
  auto* label = Place<QLabel>(container, name, at);
  label->setText(QString::fromLatin1(caption));
  label->setAccessibleName(label->text());
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(9.75);
  font.setWeight(QFont::Normal);
  label->setFont(font);
  // Each label reaches under the box beside it; the box stays on top.
  label->lower();
  return label;
}

QComboBox* SpawnList(QWidget* container, const char* name, Twips at,
                     const char* text) {
  auto* combo = Place<QComboBox>(container, name, at);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  // Typing must never pick an item: only a choice from the list shows a
  // spawn, and a completer would pick one on Enter.
  combo->setCompleter(nullptr);
  // Qt also picks the item that matches the typed text when editing ends
  // (Enter, or the focus leaving); that must not count as a pick.
  QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo,
                      nullptr);
  combo->setEditText(QString::fromLatin1(text));
  // Show the start of a text wider than the field.
  combo->lineEdit()->setCursorPosition(0);
  combo->setAccessibleName(QString::fromLatin1(name));
  return combo;
}

}  // namespace

MainFrmControls BuildMainFrmControls(QWidget& window) {
  MainFrmControls c;
  c.mapfile = TextBox(&window, "mapfile", {120, 120, 5055, 375}, "");
  // Shows the path only; the user never edits it.
  c.mapfile->setEnabled(false);
  c.mapfile->setFocusPolicy(Qt::NoFocus);
  c.Command1 = Button(&window, "Command1", {5280, 120, 1095, 375}, "Open Map");
  c.Frame1 = Frame(&window, "Frame1", {120, 600, 6255, 2175}, "Spawns");

  c.Frame2 = Frame(c.Frame1, "Frame2", {120, 240, 1695, 1815}, "Small View");
  c.spawncmb =
      SpawnList(c.Frame2, "spawncmb", {120, 240, 1455, 315}, "Spawn Number");
  c.txtx = TextBox(c.Frame2, "txtx", {360, 720, 1215, 285}, "0");
  c.Label1 = Label(c.Frame2, "Label1", {120, 720, 375, 255}, "X");
  c.txty = TextBox(c.Frame2, "txty", {360, 1080, 1215, 285}, "0");
  c.Label2 = Label(c.Frame2, "Label2", {120, 1080, 375, 255}, "Y");
  c.txtz = TextBox(c.Frame2, "txtz", {360, 1440, 1215, 285}, "0");
  c.Label3 = Label(c.Frame2, "Label3", {120, 1440, 375, 255}, "Z");

  c.Frame3 =
      Frame(c.Frame1, "Frame3", {1920, 240, 4215, 1815}, "Change Values");
  c.Label4 = Label(c.Frame3, "Label4", {120, 240, 615, 255}, "From");
  c.fromtxt = TextBox(c.Frame3, "fromtxt", {720, 240, 855, 285}, "");
  c.totxt = TextBox(c.Frame3, "totxt", {2040, 240, 975, 285}, "");
  c.Label5 = Label(c.Frame3, "Label5", {1680, 240, 495, 255}, "To");
  c.changecmb =
      Button(c.Frame3, "changecmb", {3120, 960, 975, 615}, "Change Range");
  c.Changex = TextBox(c.Frame3, "Changex", {360, 600, 2655, 285}, "0");
  c.Label6 = Label(c.Frame3, "Label6", {120, 600, 375, 255}, "X");
  c.Changey = TextBox(c.Frame3, "Changey", {360, 960, 2655, 285}, "0");
  c.Label7 = Label(c.Frame3, "Label7", {120, 960, 375, 255}, "Y");
  c.Changez = TextBox(c.Frame3, "Changez", {360, 1320, 2655, 285}, "0");
  c.Label8 = Label(c.Frame3, "Label8", {120, 1320, 375, 255}, "Z");
  c.resetcmd =
      Button(c.Frame3, "resetcmd", {3120, 240, 975, 615}, "Reset All Values");

  c.savecmb = Button(&window, "savecmb", {5040, 2880, 1335, 375}, "Save Map");

  // Focus follows the order of the controls above; labels, frames and the
  // path box take none.
  QWidget* const order[] = {c.Command1, c.spawncmb, c.txtx,    c.txty,
                            c.txtz,     c.fromtxt,  c.totxt,   c.changecmb,
                            c.Changex,  c.Changey,  c.Changez, c.resetcmd,
                            c.savecmb};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
  return c;
}

}  // namespace tarnwell
