#pragma once

#include <QList>
#include <QMimeData>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <memory>

class QWidget;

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

}  // namespace toolkit::testing
