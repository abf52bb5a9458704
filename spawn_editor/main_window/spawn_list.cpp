#include "spawn_editor/main_window/spawn_list.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace tarnwell {

void RefillSpawnList(QComboBox& combo, const std::vector<std::string>& items) {
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) texts << QString::fromStdString(item);
  const QString shown = combo.currentText();
  combo.clear();
  // One insertion for the whole list: item by item, every row is announced
  // to the view (and to any accessibility client) on its own, and a map of
  // many spawns freezes the window.
  combo.addItems(texts);
  // Filling an empty list selects and shows the first item.
  combo.setCurrentIndex(-1);
  combo.setEditText(shown);
  if (combo.lineEdit() != nullptr) combo.lineEdit()->setCursorPosition(0);
}

}  // namespace tarnwell
