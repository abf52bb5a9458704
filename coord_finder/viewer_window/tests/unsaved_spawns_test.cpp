// Every way out of a map with unsaved changes asks first (Save, Discard or
// Cancel), and does as the answer says; with nothing unsaved, each goes as it
// always has, without a question.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <optional>
#include <string>
#include <vector>

#include "coord_finder/viewer_window/tests/spawn_window_fixture.h"

namespace coord_finder::testing {
namespace {

enum class Way { kExit, kClose, kOpenMap, kCloseMap, kUnusableView };
// What the user answers; kNothingUnsaved: no change was made, so there
// must be no question.
enum class Answer { kSave, kDiscard, kCancel, kNothingUnsaved };

struct Case {
  Way way;
  Answer answer;
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
  const char* const ways[] = {"Exit", "Close", "OpenMap", "CloseMap",
                              "UnusableView"};
  const char* const answers[] = {"Save", "Discard", "Cancel", "NothingUnsaved"};
  return std::string(ways[static_cast<int>(info.param.way)]) + "_" +
         answers[static_cast<int>(info.param.answer)];
}

constexpr char kQuestion[] =
    "The spawns of five.map have changes that are not saved.\r\nSave them?";
// On the way out that a map view which cannot be used takes, the question
// says that the program will close.
constexpr char kEndingQuestion[] =
    "The spawns of five.map have changes that are not saved.\r\nThe map view "
    "cannot be used, so the program will close. Save them first? Cancel keeps "
    "it open with the view it had.";

class UnsavedSpawnsTest : public SpawnWindowTest,
                          public ::testing::WithParamInterface<Case> {
 protected:
  void TakeTheWay(Way way) {
    switch (way) {
      case Way::kExit:
        Trigger("Exit");
        break;
      case Way::kClose:
        window_.close();
        break;
      case Way::kOpenMap:
        OpenMap(other_.path);
        break;
      case Way::kCloseMap:
        Trigger("CloseMap");
        break;
      case Way::kUnusableView: {
        const QString bad = dir_.filePath("bad.mvf");
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<mapview/>");
        file.close();
        dialogs_.open_answers.push_back(bad.toStdString());
        Trigger("LoadMapView");
        break;
      }
    }
  }

  std::vector<std::string> Questions() const {
    std::vector<std::string> asked;
    for (const auto& call : dialogs_.calls) {
      if (call.kind == toolkit::ScriptedDialogs::Kind::kMsgBox &&
          toolkit::AsksToSave(call.buttons)) {
        asked.push_back(call.text);
      }
    }
    return asked;
  }

  MapOnDisk other_ = WriteMap(dir_.filePath("other.map"), {{1, 2, 3}});
};

TEST_P(UnsavedSpawnsTest, AsksAndDoesAsAnswered) {
  const auto [way, answer] = GetParam();
  OpenTheMap();
  const bool is_changed = answer != Answer::kNothingUnsaved;
  if (is_changed) DragSpawn(0, QPoint(300, 200));
  const tarnwell::SpawnPoint moved = window_.spawn_layer().Spawn(0);
  const std::vector<std::uint8_t> saved_bytes =
      WithXY(map_.bytes, 0, moved.x, moved.y);
  dialogs_.calls.clear();
  if (answer == Answer::kSave)
    dialogs_.msgbox_answers.push_back(toolkit::kSave);
  if (answer == Answer::kDiscard) {
    dialogs_.msgbox_answers.push_back(toolkit::kDiscard);
  }
  // The unusable view's own message comes first.
  if (way == Way::kUnusableView) {
    dialogs_.msgbox_answers.push_front(toolkit::kOk);
  }

  TakeTheWay(way);

  if (is_changed) {
    const std::string question =
        way == Way::kUnusableView ? kEndingQuestion : kQuestion;
    EXPECT_EQ(Questions(), std::vector<std::string>{question});
    // Asked first, or right after the unusable view's own message.
    const std::vector<std::string> shown = dialogs_.messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), way == Way::kUnusableView
                                 ? "Error Loading DataBase File"
                                 : question);
    for (const auto& call : dialogs_.calls) {
      if (call.text == question) {
        EXPECT_EQ(call.title, "Ostravel");
      }
    }
  } else {
    EXPECT_TRUE(Questions().empty());
  }
  EXPECT_EQ(OnDisk(), answer == Answer::kSave ? saved_bytes : map_.bytes);

  const bool is_going_on = answer == Answer::kCancel;
  const bool is_ending =
      way == Way::kExit || way == Way::kClose || way == Way::kUnusableView;
  EXPECT_EQ(dialogs_.ended(), is_ending && !is_going_on);
  const SpawnLayer& layer = window_.spawn_layer();
  if (is_going_on) {
    // Nothing was left: the map and its changes are as they were.
    EXPECT_EQ(layer.Path(), map_.path);
    EXPECT_TRUE(layer.IsModified());
    EXPECT_EQ(layer.Spawn(0).x, moved.x);
    EXPECT_TRUE(window_.isVisible());
    if (way == Way::kOpenMap) {
      EXPECT_EQ(dialogs_.calls.size(), 1u) << "the file dialog showed";
    }
    if (way == Way::kUnusableView) {
      // The view that could not be used was not taken on.
      EXPECT_EQ(window_.map_view().MapName, "Grey");
      EXPECT_EQ(window_.readout_mode(), kReadoutLive);
      EXPECT_EQ(window_.main_pic().Width, 7000);
      EXPECT_EQ(Shot().pixelColor(MarkerOf(0)), QColor(255, 214, 0));
    }
    return;
  }
  if (way == Way::kOpenMap) {
    EXPECT_EQ(layer.Path(), other_.path);
    EXPECT_FALSE(layer.IsModified());
  }
  if (way == Way::kCloseMap) {
    EXPECT_FALSE(layer.IsOpen());
  }
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Way way : {Way::kExit, Way::kClose, Way::kOpenMap, Way::kCloseMap,
                        Way::kUnusableView}) {
    for (const Answer answer : {Answer::kSave, Answer::kDiscard,
                                Answer::kCancel, Answer::kNothingUnsaved}) {
      cases.push_back({way, answer});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, UnsavedSpawnsTest,
                         ::testing::ValuesIn(AllCases()), Name);

// At the ending on an unusable view, a save that fails says why and the
// question comes again, so the changes are never lost by a failure.
TEST_F(SpawnWindowTest, AFailedSaveAtTheEndingAsksAgain) {
  OpenTheMap();
  DragSpawn(0, QPoint(300, 200));
  ASSERT_TRUE(QFile::remove(QString::fromStdString(map_.path)));
  ASSERT_TRUE(QDir(dir_.path()).mkdir("five.map"));
  const QString bad = dir_.filePath("bad.mvf");
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<mapview/>");
  file.close();
  dialogs_.calls.clear();
  dialogs_.msgbox_answers = {toolkit::kOk, toolkit::kSave, toolkit::kOk,
                             toolkit::kDiscard};
  dialogs_.open_answers.push_back(bad.toStdString());
  Trigger("LoadMapView");
  const std::vector<std::string> shown = dialogs_.messages();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], "Error Loading DataBase File");
  EXPECT_EQ(shown[1], kEndingQuestion);
  EXPECT_TRUE(shown[2].starts_with("Could not save ")) << shown[2];
  EXPECT_EQ(shown[3], kEndingQuestion);
  EXPECT_EQ(dialogs_.end_count, 1);
}

}  // namespace
}  // namespace coord_finder::testing
