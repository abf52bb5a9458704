/*
 * Builds the window caption from the open map's file name and Qt's unsaved placeholder, and keeps
 * the Undo and Redo texts following the undo stack's command texts.
 */
#include "coord_finder/viewer_window/unsaved_marks.h"

#include <QAction>
#include <QFileInfo>
#include <QUndoStack>

#include "coord_finder/tool_host/access_keys.h"

namespace coord_finder {
namespace {

// Qt's placeholder for the unsaved mark; doubled, it is shown as written.
const QString kMarkPlace = QStringLiteral("[*]");

// An empty step leaves only the verb, for example "Undo".
void Name(QAction& action, const QString& verb, const QString& step) {
  const QString text = step.isEmpty() ? verb : verb + QLatin1Char(' ') + step;
  action.setText(text);
  action.setStatusTip(WithoutAccessKey(text));
}

}  // namespace

QString CaptionWithMap(const QString& caption, const std::string& map_path) {
  if (map_path.empty()) return caption;
  QString name = QFileInfo(QString::fromStdString(map_path)).fileName();
  // A file named "a[*].map" becomes "a[*][*].map", so Qt shows it literally and only the trailing
  // placeholder carries the mark.
  name.replace(kMarkPlace, kMarkPlace + kMarkPlace);
  return caption + QStringLiteral(" \u2014 ") + name + kMarkPlace;
}

void NameTheSteps(const QUndoStack& steps, QAction& undo, QAction& redo) {
  // The verbs are read once, so each rename builds on "Undo" rather than on "Undo Move Spawn 1".
  const QString undo_verb = undo.text();
  const QString redo_verb = redo.text();
  QObject::connect(
      &steps, &QUndoStack::undoTextChanged, &undo,
      [&undo, undo_verb](const QString& step) { Name(undo, undo_verb, step); });
  QObject::connect(
      &steps, &QUndoStack::redoTextChanged, &redo,
      [&redo, redo_verb](const QString& step) { Name(redo, redo_verb, step); });
  Name(undo, undo_verb, steps.undoText());
  Name(redo, redo_verb, steps.redoText());
}

}  // namespace coord_finder
