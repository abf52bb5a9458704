// When a window takes a dropped file: only while it is free, checked as the
// drag moves, when it is released and again just before the file opens.

#include "toolkit/qt/file_drops.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

namespace toolkit {
namespace {

constexpr Qt::DropActions kOffered =
    Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

class FileDropsTest : public ::testing::Test {
 protected:
  FileDropsTest() {
    window.resize(100, 100);
    new FileDrops(
        window, [this] { return is_busy; },
        [this](const QString& path) { opened << path; });
    window.show();
    data.setUrls({QUrl::fromLocalFile(dir.filePath("a.map"))});
  }

  bool Enter() {
    QDragEnterEvent enter(kCentre, kOffered, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    return enter.isAccepted();
  }
  bool Move() {
    QDragMoveEvent move(kCentre, kOffered, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &move);
    return move.isAccepted();
  }
  bool Release() {
    QDropEvent drop(QPointF(kCentre), kOffered, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
  }

  static constexpr QPoint kCentre{50, 50};
  QTemporaryDir dir;
  QWidget window;
  bool is_busy = false;
  QStringList opened;
  QMimeData data;
};

TEST_F(FileDropsTest, AWindowThatIsNotFreeTakesNoFileAtAnyStep) {
  // Each way a window stops being free, begun and ended.
  struct Keeper {
    const char* name;
    std::function<void()> begin;
    std::function<void()> end;
  };
  std::unique_ptr<QDialog> dialog;
  const Keeper keepers[] = {
      {"a command runs", [&] { is_busy = true; }, [&] { is_busy = false; }},
      {"the window is disabled", [&] { window.setEnabled(false); },
       [&] { window.setEnabled(true); }},
      {"a modal dialog is open",
       [&] {
         dialog = std::make_unique<QDialog>(&window);
         dialog->setWindowModality(Qt::WindowModal);
         dialog->show();
         EXPECT_NE(QApplication::activeModalWidget(), nullptr);
       },
       [&] { dialog.reset(); }},
  };
  const auto expect_nothing_opened = [&](const char* when) {
    EXPECT_TRUE(opened.isEmpty())
        << when << ": " << opened.join(", ").toStdString();
    opened.clear();
  };
  for (const Keeper& keeper : keepers) {
    SCOPED_TRACE(keeper.name);
    // Kept all along: the drag cursor says no.
    keeper.begin();
    EXPECT_FALSE(Enter());
    EXPECT_FALSE(Move());
    keeper.end();

    ASSERT_TRUE(Enter());
    keeper.begin();
    EXPECT_FALSE(Release());
    QApplication::processEvents();
    keeper.end();
    expect_nothing_opened("kept from when the drag came in");

    ASSERT_TRUE(Enter());
    ASSERT_TRUE(Release());
    keeper.begin();
    QApplication::processEvents();
    keeper.end();
    QApplication::processEvents();
    expect_nothing_opened("kept from when the drop was taken");
  }

  // A free window takes the same drop.
  ASSERT_TRUE(Enter());
  ASSERT_TRUE(Move());
  ASSERT_TRUE(Release());
  EXPECT_TRUE(opened.isEmpty());  // not before the drop has finished
  QApplication::processEvents();
  EXPECT_EQ(opened.join(", "), dir.filePath("a.map"));
}

}  // namespace
}  // namespace toolkit
