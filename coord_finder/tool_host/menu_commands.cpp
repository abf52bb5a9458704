#include "coord_finder/tool_host/menu_commands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "coord_finder/tool_host/access_keys.h"

namespace coord_finder {

QMenu* AddMenu(QMenuBar* bar, const char* caption, const char* name) {
  QMenu* menu = bar->addMenu(QString::fromLatin1(caption));
  menu->setObjectName(QString::fromLatin1(name));
  menu->setAccessibleName(WithoutAccessKey(menu->title()));
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  return menu;
}

QAction* AddCommand(QMainWindow& window, QWidget* owner, const char* caption,
                    const char* name, const QList<QKeySequence>& keys) {
  auto* action = new QAction(QString::fromUtf8(caption), &window);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(keys);
  // Menu items take their accessible name from their text, the access key's
  // mark left out; the status tip repeats it for tools that read that
  // instead.
  action->setStatusTip(WithoutAccessKey(action->text()));
  owner->addAction(action);
  return action;
}

}  // namespace coord_finder
