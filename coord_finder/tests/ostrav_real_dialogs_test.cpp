// Ostrav as a user meets it: the real window with Qt's own file dialog,
// message boxes and input boxes, answered with the mouse and the keyboard
// while the program's event loop runs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QWidget>

#include "coord_finder/viewer_window/ostrav.h"
#include "toolkit/qt/program.h"
#include "toolkit/qt/qt_dialogs.h"
#include "toolkit/qt/testing/user_script.h"

namespace coord_finder {
namespace {

using toolkit::testing::AnswerInputBox;
using toolkit::testing::AnswerMessageBox;
using toolkit::testing::CancelDialog;
using toolkit::testing::Check;
using toolkit::testing::ChooseFile;
using toolkit::testing::ClickMenuBar;
using toolkit::testing::ClickMenuItem;
using toolkit::testing::HasEndedAfterAll;
using toolkit::testing::IsStillRunningAfterAll;
using toolkit::testing::UserScript;

const QString kSample = QStringLiteral(OSTRAV_SAMPLE_VIEW);

class OstravRealDialogsTest : public ::testing::Test {
 protected:
  UserScript::Outcome Run() {
    return user.Run([this] { return toolkit::RunProgram(dialogs, window); });
  }
  void LoadMapView(const QString& path) {
    user.Then(ClickMenuBar(window.menuBar(), "File"))
        .Then(ClickMenuItem("Load Map View"))
        .Then(ChooseFile(path));
  }
  bool IsMarkerShown() {
    return window.findChild<QWidget*>("FindShape")->isVisible();
  }

  QTemporaryDir dir;
  toolkit::QtDialogs dialogs{QStringLiteral("Ostravel")};
  Ostrav window{dialogs};
  UserScript user;
};

TEST_F(OstravRealDialogsTest, CancelledDialogAndMissingFileChangeNothing) {
  user.Then(ClickMenuBar(window.menuBar(), "File"))
      .Then(ClickMenuItem("Load Map View"))
      .Then(CancelDialog())
      .Then(Check("still at start-up",
                  [&] { EXPECT_EQ(window.readout_mode(), 0); }));
  LoadMapView(dir.filePath("missing.mvf"));
  user.Then(AnswerMessageBox("File does not exist", "File not Found",
                             QMessageBox::Ok))
      .Then(Check("still at start-up", [&] {
        EXPECT_EQ(window.readout_mode(), 0);
        EXPECT_TRUE(window.isVisible());
      }));
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

TEST_F(OstravRealDialogsTest, FindCordAsksForXThenYAndMarksThePlace) {
  LoadMapView(kSample);
  user.Then(Check("the map view is loaded",
                  [&] {
                    EXPECT_EQ(window.readout_mode(), 1);
                    EXPECT_EQ(window.map_view().MapName, "Isle of Ostrav");
                  }))
      .Then(ClickMenuBar(window.menuBar(), "Find Cord"))
      .Then(CancelDialog())
      .Then(CancelDialog())
      .Then(
          Check("cancelled: no marker", [&] { EXPECT_FALSE(IsMarkerShown()); }))
      .Then(ClickMenuBar(window.menuBar(), "Find Cord"))
      .Then(AnswerInputBox("X Cord", "0"))
      .Then(AnswerInputBox("Y Cord", "0"))
      .Then(Check("the marker is shown", [&] {
        EXPECT_TRUE(IsMarkerShown());
        EXPECT_TRUE(window.find_shape().Visible);
      }));
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

TEST_F(OstravRealDialogsTest, ARefusedMapViewIsReportedThenTheProgramEnds) {
  const QString bad = dir.filePath("bad.mvf");
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<mapview><struct><name>x</name></struct>");
  file.close();
  LoadMapView(bad);
  user.Then(AnswerMessageBox("Error Loading DataBase File", "Ostravel",
                             QMessageBox::Ok));
  EXPECT_TRUE(HasEndedAfterAll(Run()));
}

TEST_F(OstravRealDialogsTest, StartedWithAViewItIsLoaded) {
  user.Then(Check("the map view is loaded", [&] {
    EXPECT_EQ(window.windowTitle(), "Ostravel: Isle of Ostrav");
    EXPECT_EQ(window.readout_mode(), 1);
    EXPECT_FALSE(window.findChild<QWidget*>("Bg")->isVisible());
  }));
  EXPECT_TRUE(IsStillRunningAfterAll(user.Run([this] {
    return toolkit::RunProgram(dialogs, window,
                               [this] { window.OpenFile(kSample); });
  })));
}

TEST_F(OstravRealDialogsTest, StartedWithAViewItCannotUseItSaysSoAndEnds) {
  const QString bad = dir.filePath("bad.mvf");
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<mapview/>");
  file.close();
  user.Then(AnswerMessageBox("Error Loading DataBase File", "Ostravel",
                             QMessageBox::Ok));
  EXPECT_TRUE(HasEndedAfterAll(user.Run([&] {
    return toolkit::RunProgram(dialogs, window, [&] { window.OpenFile(bad); });
  })));
}

TEST_F(OstravRealDialogsTest, TheFileDialogOpensInTheLastViewsFolder) {
  {
    toolkit::QtDialogs d{QStringLiteral("Ostravel")};
    Ostrav first_start{d};
    first_start.OpenFile(kSample);
  }
  user.Then(ClickMenuBar(window.menuBar(), "File"))
      .Then(ClickMenuItem("Load Map View"))
      .Then({"the dialog starts in the view's folder",
             [] {
               return qobject_cast<QFileDialog*>(
                          QApplication::activeModalWidget()) != nullptr;
             },
             [&] {
               auto* dialog = qobject_cast<QFileDialog*>(
                   QApplication::activeModalWidget());
               EXPECT_EQ(dialog->directory().absolutePath(),
                         QFileInfo(kSample).absolutePath());
             }})
      .Then(CancelDialog());
  EXPECT_TRUE(IsStillRunningAfterAll(Run()));
}

TEST_F(OstravRealDialogsTest, ExitEndsAtOnce) {
  user.Then(ClickMenuBar(window.menuBar(), "File")).Then(ClickMenuItem("Exit"));
  EXPECT_TRUE(HasEndedAfterAll(Run()));
}

}  // namespace
}  // namespace coord_finder
