#include "spawn_editor/main_window/spawn_list.h"

#include <QComboBox>
#include <QLineEdit>

namespace tarnwell {

void RefillSpawnList(QComboBox& combo, const std::vector<std::string>& items) {
  const QString shown = combo.currentText();
  combo.clear();
  for (const std::string& item : items) {
    combo.addItem(QString::fromStdString(item));
  }
  // Adding to an empty list would select and show the first item.
  combo.setCurrentIndex(-1);
  combo.setEditText(shown);
  if (combo.lineEdit() != nullptr) combo.lineEdit()->setCursorPosition(0);
}

}  // namespace tarnwell
