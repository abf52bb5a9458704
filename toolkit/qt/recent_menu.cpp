#include "toolkit/qt/recent_menu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <utility>

namespace toolkit {

RecentMenu::RecentMenu(const QString& title, RecentFiles files,
                       Dialogs& dialogs,
                       std::function<void(const QString&)> open, Runner run,
                       QWidget* parent)
    : QMenu(title, parent),
      files_(std::move(files)),
      dialogs_(dialogs),
      open_(std::move(open)),
      run_(std::move(run)) {
  // Filled as it opens, so that another window of the program, or the
  // program's last run, is seen in it.
  // Read by screen readers and the status line without its "&".
  setAccessibleName(menuAction()->iconText());
  menuAction()->setStatusTip(menuAction()->iconText());
  // The settings are read then and not at the window's start.
  connect(this, &QMenu::aboutToShow, this, &RecentMenu::Fill);
}

void RecentMenu::Fill() {
  clear();
  const QStringList paths = files_.List();
  if (paths.isEmpty()) {
    addAction(QStringLiteral("No Recent Files"))->setEnabled(false);
    return;
  }
  for (int i = 0; i < paths.size(); ++i) {
    const QString& path = paths[i];
    const QString name = QFileInfo(path).fileName();
    QString escaped = name;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action =
        addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(escaped));
    const QString shown = QDir::toNativeSeparators(path);
    action->setStatusTip(shown);
    action->setToolTip(shown);
    action->setWhatsThis(shown);
    connect(action, &QAction::triggered, this,
            [this, path] { run_([this, path] { Choose(path); }); });
  }
}

void RecentMenu::Choose(const QString& path) {
  if (!QFileInfo::exists(path)) {
    files_.Remove(path);
    dialogs_.MsgBox("\"" + QDir::toNativeSeparators(path).toStdString() +
                    "\" is no longer there, so it is taken off the list of "
                    "recent files.");
    return;
  }
  open_(path);
}

}  // namespace toolkit
