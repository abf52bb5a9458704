// A map opened alike from Open Map's dialog, the command line or a drop on
// the window; the drops the window refuses; and the folder Open Map's dialog
// starts in.

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <memory>

#include "spawn_editor/main_window/tests/main_frm_fixture.h"
#include "toolkit/qt/testing/drops.h"

namespace tarnwell {
namespace {

using toolkit::testing::DragOver;
using toolkit::testing::DropOn;
using toolkit::testing::LinksDrag;
using toolkit::testing::TextDrag;

QUrl Local(const std::string& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path));
}

class StartAndDropTest : public MainFrmTest {
 protected:
  // Where a drop lands: the middle of a text box, which must not take it.
  static QPoint OverABox(MainFrm& frm) {
    auto* box = frm.findChild<QLineEdit*>("Changex");
    return box->mapTo(&frm, box->rect().center());
  }
  QPoint OverABox() { return OverABox(window); }
  bool Drop(const QMimeData& data) { return DropOn(window, OverABox(), data); }

  // The folder the next Open Map's dialog is asked to start in.
  std::string NextDialogFolder(MainFrm& frm, toolkit::ScriptedDialogs& d) {
    d.calls.clear();
    frm.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(d.calls.size(), 1u);
    return d.calls.empty() ? "?" : d.calls[0].folder;
  }
};

TEST_F(StartAndDropTest, AFileOpensAlikeFromTheDialogTheCommandLineOrADrop) {
  const auto spawns = NumberedSpawns(16);
  const std::string good = WriteMap("good.map", spawns);
  const std::string dot = WriteMap(".dot.map", spawns);
  const std::string bad = PathOf("bad.map");
  maps::WriteBytes(bad, std::vector<std::uint8_t>(120, 0));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.map"));

  struct Case {
    const char* name;
    std::string path;
    std::string message_start;  // empty: opens without a box
    std::string title;
  };
  const Case cases[] = {
      {"good", good, "", ""},
      // A leading dot hides a file from listings, not from a user who
      // names it.
      {"dot file", dot, "", ""},
      {"missing", PathOf("missing.map"), "File does not exist",
       "File not Found"},
      {"folder", PathOf("folder.map"), "File does not exist", "File not Found"},
      {"malformed", bad, "Error Reading Map File\r\n", "Tarnwick"},
  };
  for (const std::string how : {"dialog", "argument", "drop"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(how + " " + c.name);
      toolkit::ScriptedDialogs d("Tarnwick");
      MainFrm frm(d);
      frm.show();
      if (how == "dialog") {
        d.open_answers.push_back(c.path);
        QTest::mouseClick(frm.findChild<QPushButton*>("Command1"),
                          Qt::LeftButton);
        ASSERT_FALSE(d.calls.empty());
        EXPECT_EQ(d.calls[0].kind, toolkit::ScriptedDialogs::Kind::kShowOpen);
        d.calls.erase(d.calls.begin());  // the file dialog itself
      } else if (how == "argument") {
        frm.OpenFile(QString::fromStdString(c.path));
      } else {
        // A folder is no file: the drag cursor refuses it instead.
        const bool is_taken =
            DropOn(frm, QPoint(5, 5), *LinksDrag({Local(c.path)}));
        EXPECT_EQ(is_taken, std::string(c.name) != "folder");
        if (!is_taken) {
          EXPECT_TRUE(d.calls.empty());
          continue;
        }
      }
      EXPECT_FALSE(d.ended());
      EXPECT_TRUE(frm.isEnabled());
      auto* mapfile = frm.findChild<QLineEdit*>("mapfile");
      if (c.message_start.empty()) {
        EXPECT_TRUE(d.calls.empty());
        EXPECT_EQ(mapfile->text().toStdString(), c.path);
        EXPECT_EQ(CoordsOf(frm.table().Spawns), CoordsOf(spawns));
        EXPECT_EQ(frm.findChild<QLineEdit*>("totxt")->text(), "15");
      } else {
        ASSERT_EQ(d.calls.size(), 1u);
        EXPECT_TRUE(d.calls[0].text.starts_with(c.message_start))
            << d.calls[0].text;
        EXPECT_EQ(d.calls[0].title, c.title);
        EXPECT_EQ(d.calls[0].buttons, toolkit::kExclamation);
        EXPECT_EQ(mapfile->text(), "");
        EXPECT_TRUE(frm.table().empty());
      }
    }
  }
}

TEST_F(StartAndDropTest, OnlyTheFirstLocalFileOfADropCounts) {
  const std::string first = WriteMap("first.map", NumberedSpawns(3));
  const std::string second = WriteMap("second.map", NumberedSpawns(5));
  Qt::DropAction taken_as = Qt::IgnoreAction;
  ASSERT_TRUE(
      DropOn(window, OverABox(),
             *LinksDrag({QUrl("https://example.invalid/remote.map"),
                         Local(PathOf("")), Local(first), Local(second)}),
             &taken_as));
  // A copy: taken as a move, the file manager would delete the map.
  EXPECT_EQ(taken_as, Qt::CopyAction);
  EXPECT_EQ(Text("mapfile").toStdString(), first);
  EXPECT_EQ(ListItems(), QStringList({"0", "1", "2"}));
  // The box under the drop took nothing.
  EXPECT_EQ(Text("Changex"), "0");
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(StartAndDropTest, DragsWithoutALocalFileAreRefusedAndChangeNothing) {
  const std::string map = WriteMap("kept.map", NumberedSpawns(3));
  OpenMap(map);
  dialogs.calls.clear();
  const std::unique_ptr<QMimeData> drags[] = {
      TextDrag(QString::fromStdString(WriteMap("text.map", NumberedSpawns(4)))),
      LinksDrag({QUrl("https://example.invalid/remote.map")}),
      LinksDrag({Local(PathOf(""))}),  // a folder
      LinksDrag({}),
  };
  for (const auto& data : drags) {
    SCOPED_TRACE(data->text().toStdString());
    EXPECT_FALSE(DragOver(window, OverABox(), *data));
    EXPECT_FALSE(Drop(*data));
    EXPECT_EQ(Text("mapfile").toStdString(), map);
    EXPECT_EQ(ListItems().size(), 3);
    EXPECT_EQ(Text("Changex"), "0");
  }
  EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(StartAndDropTest, DropsWhileADialogOrASaveRunsAreRefused) {
  const std::string map = WriteMap("open.map", NumberedSpawns(3));
  const std::string other = WriteMap("other.map", NumberedSpawns(5));
  const auto other_drag = LinksDrag({Local(other)});
  int refused = 0;
  dialogs.on_call = [&](const toolkit::ScriptedDialogs::Call&) {
    if (!DragOver(window, OverABox(), *other_drag) && !Drop(*other_drag)) {
      ++refused;
    }
  };
  OpenMap(map);  // the file dialog
  EXPECT_EQ(refused, 1);
  Click("resetcmd");  // the Reset? question
  EXPECT_EQ(refused, 2);
  Click("savecmb");  // "Ta Da Done!! Sign Map" at the end of the save
  EXPECT_EQ(refused, 3);
  ASSERT_TRUE(dialogs.ended());
  EXPECT_EQ(Text("mapfile").toStdString(), map);
  EXPECT_EQ(ListItems().size(), 3);
}

TEST_F(StartAndDropTest, EachWayTheWindowIsKeptRefusesADropOnItsOwn) {
  const std::string map = WriteMap("open.map", NumberedSpawns(3));
  const std::string other = WriteMap("other.map", NumberedSpawns(5));
  toolkit::testing::ExpectEachWayKeptRefusesADrop(
      "Tarnwick",
      [&](toolkit::ScriptedDialogs& d) {
        auto frm = std::make_unique<MainFrm>(d);
        frm->show();
        frm->OpenFile(QString::fromStdString(map));
        MainFrm* f = frm.get();
        const QPoint at = OverABox(*f);
        return toolkit::testing::DropWindow{
            std::move(frm),
            // Open Map's dialog, then cancelled.
            [f] {
              QTest::mouseClick(f->findChild<QPushButton*>("Command1"),
                                Qt::LeftButton);
            },
            [f] {
              return f->findChild<QLineEdit*>("mapfile")->text().toStdString();
            },
            at};
      },
      *LinksDrag({Local(other)}), other);
}

TEST_F(StartAndDropTest, TheDialogStartsWhereTheLastMapWasOpened) {
  ASSERT_TRUE(QDir(dir.path()).mkpath("a/b"));
  const std::string in_a = WriteMap("a/one.map", NumberedSpawns(2));
  const std::string in_b = WriteMap("a/b/two.map", NumberedSpawns(2));
  const std::string a = QDir(dir.filePath("a")).absolutePath().toStdString();
  const std::string b = QDir(dir.filePath("a/b")).absolutePath().toStdString();

  OpenMap(in_a);
  EXPECT_EQ(NextDialogFolder(window, dialogs), a);
  // A name that is not found, or a cancelled dialog, moves nothing.
  OpenMap(PathOf("a/b/missing.map"));
  EXPECT_EQ(NextDialogFolder(window, dialogs), a);
  // A drop counts as much as the dialog.
  ASSERT_TRUE(Drop(*LinksDrag({Local(in_b)})));
  EXPECT_EQ(NextDialogFolder(window, dialogs), b);

  // The next start of the program remembers it; a folder that has gone
  // since leaves the dialog where it starts by itself.
  {
    toolkit::ScriptedDialogs d("Tarnwick");
    MainFrm next_start(d);
    EXPECT_EQ(NextDialogFolder(next_start, d), b);
  }
  ASSERT_TRUE(QDir(dir.filePath("a/b")).removeRecursively());
  toolkit::ScriptedDialogs d("Tarnwick");
  MainFrm after_removal(d);
  EXPECT_EQ(NextDialogFolder(after_removal, d), "");
}

}  // namespace
}  // namespace tarnwell
