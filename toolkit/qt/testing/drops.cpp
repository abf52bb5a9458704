/*
 * Test helpers that drive drag and drop by sending Qt's drag events straight to a widget. DragOver
 * sends an enter and a leave, DropWithoutWaiting an enter and a drop, and DropOn also runs queued
 * events so that a deferred opening happens. ExpectEachWayKeptRefusesADrop builds a fresh window
 * for each way of keeping it busy. It checks that drags and drops are refused meanwhile, that a
 * drop taken just before opens nothing, and that the same drop opens the file once the window is
 * free.
 */
#include "toolkit/qt/testing/drops.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDropEvent>
#include <QStringList>
#include <QWidget>

#include "toolkit/testing/scripted_dialogs.h"

namespace toolkit::testing {
namespace {

constexpr Qt::DropActions kOffered =
    Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
// Shift held: the drag proposes a move, as a file manager does by itself
// within one disk.
constexpr Qt::KeyboardModifiers kMoveKeys = Qt::ShiftModifier;

// The widget that a drag at `pos` reaches; null when none takes drops.
QWidget* DropTarget(QWidget& window, QPoint pos) {
  // childAt gives the deepest child at the point; from there the search climbs to the first one
  // that takes drops, stopping at the window.
  QWidget* widget = window.childAt(pos);
  if (widget == nullptr) widget = &window;
  while (!widget->acceptDrops() && !widget->isWindow()) {
    widget = widget->parentWidget();
  }
  // The window itself may refuse drops, which gives null.
  return widget->acceptDrops() ? widget : nullptr;
}

bool Enter(QWidget& window, QPoint pos, const QMimeData& data,
           QWidget** target) {
  *target = DropTarget(window, pos);
  if (*target == nullptr) return false;
  // The position is mapped into the target's coordinates, since the event goes straight to the
  // target and not through the window.
  QDragEnterEvent enter((*target)->mapFrom(&window, pos), kOffered, &data,
                        Qt::LeftButton, kMoveKeys);
  QCoreApplication::sendEvent(*target, &enter);
  return enter.isAccepted();
}

}  // namespace

std::unique_ptr<QMimeData> LinksDrag(const QList<QUrl>& urls) {
  auto data = std::make_unique<QMimeData>();
  data->setUrls(urls);
  QStringList lines;
  for (const QUrl& url : urls) {
    // Local files go into the text as plain paths and other links as written, one per line.
    lines << (url.isLocalFile() ? url.toLocalFile() : url.toString());
  }
  data->setText(lines.join('\n'));
  return data;
}

std::unique_ptr<QMimeData> TextDrag(const QString& text) {
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  return data;
}

bool DragOver(QWidget& window, QPoint pos, const QMimeData& data) {
  QWidget* target = nullptr;
  const bool is_taken = Enter(window, pos, data, &target);
  if (target != nullptr) {
    // The leave ends the drag that the enter started, so the target is not left waiting for a
    // drop.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(target, &leave);
  }
  return is_taken;
}

bool DropWithoutWaiting(QWidget& window, QPoint pos, const QMimeData& data,
                        Qt::DropAction* action) {
  QWidget* target = nullptr;
  if (!Enter(window, pos, data, &target)) {
    if (target != nullptr) {
      QDragLeaveEvent leave;
      QCoreApplication::sendEvent(target, &leave);
    }
    return false;
  }
  QDropEvent drop(QPointF(target->mapFrom(&window, pos)), kOffered, &data,
                  Qt::LeftButton, kMoveKeys);
  // The drag must propose a move, so that a test shows the target choosing copy or link over what
  // was proposed.
  EXPECT_EQ(drop.proposedAction(), Qt::MoveAction)
      << "the drag proposes no move";
  QCoreApplication::sendEvent(target, &drop);
  // The action the target set, for a test to check that it was not a move.
  if (action != nullptr) *action = drop.dropAction();
  return drop.isAccepted();
}

bool DropOn(QWidget& window, QPoint pos, const QMimeData& data,
            Qt::DropAction* action) {
  const bool is_taken = DropWithoutWaiting(window, pos, data, action);
  // The opening waits until the drop has finished.
  QCoreApplication::processEvents();
  return is_taken;
}

void ExpectEachWayKeptRefusesADrop(
    const std::string& program_title,
    const std::function<DropWindow(ScriptedDialogs&)>& make,
    const QMimeData& drop, const std::string& opened) {
  using TryDrop = std::function<void()>;
  struct Case {
    const char* name;
    // Runs `try_drop` while `w` is kept in this one way alone.
    std::function<void(DropWindow& w, ScriptedDialogs& dialogs,
                       const TryDrop& try_drop)>
        keep;
    bool is_enabled;
    bool has_modal_dialog;
  };
  const Case cases[] = {
      // A scripted dialog opens no window: only the running command counts.
      {"a command runs",
       [](DropWindow& w, ScriptedDialogs& dialogs, const TryDrop& try_drop) {
         // The drop is tried from inside the command, at the moment it calls a dialog.
         dialogs.on_call = [&](const ScriptedDialogs::Call&) { try_drop(); };
         w.run_asking_command();
         dialogs.on_call = nullptr;
       },
       true, false},
      {"the window is disabled",
       [](DropWindow& w, ScriptedDialogs&, const TryDrop& try_drop) {
         w.window->setEnabled(false);
         try_drop();
         w.window->setEnabled(true);
       },
       false, false},
      {"a modal dialog is open",
       [](DropWindow& w, ScriptedDialogs&, const TryDrop& try_drop) {
         // Window-modal to the window, so activeModalWidget reports it while it is open; it closes
         // when the scope ends.
         QDialog modal(w.window.get());
         modal.setWindowModality(Qt::WindowModal);
         modal.show();
         try_drop();
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs dialogs(program_title);
    DropWindow w = make(dialogs);
    QWidget& window = *w.window;
    const std::string before = w.shown();
    int tries = 0;
    // Kept all along: the drag cursor says no.
    c.keep(w, dialogs, [&] {
      ++tries;
      EXPECT_EQ(window.isEnabled(), c.is_enabled);
      EXPECT_EQ(QApplication::activeModalWidget() != nullptr,
                c.has_modal_dialog);
      EXPECT_FALSE(DragOver(window, w.drop_at, drop));
      EXPECT_FALSE(DropOn(window, w.drop_at, drop));
    });
    // Kept from just after a drop was taken: the file does not open.
    ASSERT_TRUE(DropWithoutWaiting(window, w.drop_at, drop));
    c.keep(w, dialogs, [&] {
      ++tries;
      QCoreApplication::processEvents();
    });
    QCoreApplication::processEvents();
    // Both calls of keep ran their try, so neither check passed without a drop being tried.
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(w.shown(), before);
    EXPECT_TRUE(dialogs.messages().empty());

    // Free again, the window takes the same drop.
    EXPECT_TRUE(DropOn(window, w.drop_at, drop));
    EXPECT_EQ(w.shown(), opened);
  }
}

}  // namespace toolkit::testing
