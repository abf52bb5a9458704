#pragma once

#include <QList>
#include <QMimeData>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace toolkit {
class ScriptedDialogs;
}

namespace toolkit::testing {

// What a file manager or a browser puts on a drag: links (with their text,
// as file managers add it) or text alone.
std::unique_ptr<QMimeData> LinksDrag(const QList<QUrl>& urls);
std::unique_ptr<QMimeData> TextDrag(const QString& text);

// A drag over `window` at `pos` (its own coordinates), delivered as Qt
// delivers one from the platform: to the widget under the pointer, or the
// nearest one above it that takes drops. Whether the drag cursor would say
// yes.
bool DragOver(QWidget& window, QPoint pos, const QMimeData& data);

// The same drag, then released: whether the drop was taken. What the drop
// sets off afterwards has run when this returns. The drag offers to copy,
// move or link, proposing a move, as a file manager does within one disk;
// `action`, when given, receives what the drop was taken as.
bool DropOn(QWidget& window, QPoint pos, const QMimeData& data,
            Qt::DropAction* action = nullptr);

// The same drop, returning as soon as it has been taken or refused: what it
// sets off waits for the event loop.
bool DropWithoutWaiting(QWidget& window, QPoint pos, const QMimeData& data,
                        Qt::DropAction* action = nullptr);

// A window that opens dropped files, made afresh for each way it is kept.
struct DropWindow {
  std::unique_ptr<QWidget> window;  // shown, holding a file a drop replaces
  // Runs a command that asks through a scripted dialog, left unanswered.
  std::function<void()> run_asking_command;
  // What the window shows of the file it holds.
  std::function<std::string()> shown;
  QPoint drop_at;  // in the window's own coordinates
};

// For each way a window is kept busy on its own (a command running, the
// window disabled, a modal dialog open): the drag cursor refuses `drop`, a
// drop taken just before the window was kept is not opened, and the window,
// free again, takes the drop and shows `opened`. `make` builds the window
// over scripted dialogs titled `program_title`.
void ExpectEachWayKeptRefusesADrop(
    const std::string& program_title,
    const std::function<DropWindow(ScriptedDialogs&)>& make,
    const QMimeData& drop, const std::string& opened);

}  // namespace toolkit::testing
