#pragma once

#include <QString>
#include <string>

class QAction;
class QUndoStack;

namespace coord_finder {

// The window's caption with the open map: `caption`, a dash and the map's
// file name, then Qt's place for the unsaved mark ("[*]"), which shows
// while the window is marked modified. Without a map (`map_path` empty)
// the caption alone.
QString CaptionWithMap(const QString& caption, const std::string& map_path);

// Undo and Redo name the step they would take, as the stack's command
// texts say ("Undo Move Spawn 7"), and only their verb when there is none.
void NameTheSteps(const QUndoStack& steps, QAction& undo, QAction& redo);

}  // namespace coord_finder
