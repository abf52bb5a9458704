#pragma once

#include <QKeySequence>
#include <QList>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

namespace coord_finder {

// A menu on `bar` with `caption`, named `name` for tests and assistive
// technology.
QMenu* AddMenu(QMenuBar* bar, const char* caption, const char* name);

// A command of `window` in `owner` (a menu or the bar) with `caption`,
// named `name`, taking `keys` wherever the window has the keys.
QAction* AddCommand(QMainWindow& window, QWidget* owner, const char* caption,
                    const char* name, const QList<QKeySequence>& keys);

}  // namespace coord_finder
