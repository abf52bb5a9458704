#include "spawn_editor/main_window/wrapping_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace tarnwell {

void WrappingButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  // The style draws the button without its caption; the caption follows,
  // wrapped, inside the button's contents.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect contents =
      style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  painter.drawItemText(contents, Qt::AlignCenter | Qt::TextWordWrap, palette(),
                       isEnabled(), caption, QPalette::ButtonText);
}

}  // namespace tarnwell
