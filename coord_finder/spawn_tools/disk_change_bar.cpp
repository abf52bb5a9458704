#include "coord_finder/spawn_tools/disk_change_bar.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "coord_finder/spawn_layer/map_read.h"
#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_tools/disk_merge_texts.h"
#include "coord_finder/spawn_tools/spawn_status.h"
#include "spawn_editor/map_file/source_file.h"

namespace coord_finder {
namespace {

QPushButton* AddButton(QBoxLayout& row, const QString& caption,
                       const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(caption);
  row.addWidget(button);
  return button;
}

// Why the file at `path` is no map that can be read, as Open would say;
// empty when it is one.
std::optional<std::string> MapRefusal(const std::string& path) {
  tarnwell::SpawnTable table;
  return ReadMap(path, table);
}

// The answers about values both sides changed, in the order offered.
enum ConflictAnswer { kKeepMine, kTakeTheirs, kDecideLater };
const std::vector<std::string> kConflictAnswers = {"Keep &Mine", "Take &Theirs",
                                                   "&Decide Later"};

}  // namespace

DiskChangeBar::DiskChangeBar(SpawnLayer& layer, SpawnStatus& status,
                             toolkit::Dialogs& dialogs, Runner run,
                             QWidget* parent)
    : QFrame(parent),
      layer_(layer),
      status_(status),
      dialogs_(dialogs),
      run_(std::move(run)) {
  setObjectName(QStringLiteral("DiskChangeBar"));
  setAccessibleName(QStringLiteral("Map changed on disk"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(255, 243, 205));
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 4, 8, 4);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("DiskChangeText"));
  text_->setWordWrap(true);
  row->addWidget(text_, 1);
  reload_ = AddButton(*row, QStringLiteral("Reload"), "Reload", this);
  keep_mine_ = AddButton(*row, QStringLiteral("Keep Mine"), "KeepMine", this);
  // Decide Later is decided here later.
  merge_ = AddButton(*row, QStringLiteral("Merge\u2026"), "Merge", this);
  connect(merge_, &QPushButton::clicked, this,
          [this] { run_([this] { Merge_Click(); }); });
  connect(reload_, &QPushButton::clicked, this,
          [this] { run_([this] { Reload_Click(); }); });
  connect(keep_mine_, &QPushButton::clicked, this,
          [this] { run_([this] { KeepMine_Click(); }); });
  hide();

  watch_.on_change = [this] { run_([this] { Check(); }); };
  // With nothing unsaved any more (every move undone), a change that waits
  // on the bar is read in as any other; after the undo, which reading the
  // map again must not run inside of.
  connect(&layer_, &SpawnLayer::ModifiedChanged, this, [this](bool modified) {
    if (modified || isHidden() || reload_->isHidden()) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
          run_([this] {
            if (layer_.IsModified() || isHidden()) return;
            handled_.reset();
            Check();
          });
        },
        Qt::QueuedConnection);
  });
  connect(&layer_, &SpawnLayer::MapChanged, this, [this] {
    // Another map, or this one read again: what was said is past.
    handled_ = layer_.IsOpen() ? layer_.Table().Source : std::nullopt;
    is_gone_said_ = false;
    hide();
    watch_.Watch(QString::fromStdString(layer_.Path()));
  });
}

DiskChangeBar* DiskChangeBar::AddAbove(QMainWindow& window, SpawnLayer& layer,
                                       SpawnStatus& status,
                                       toolkit::Dialogs& dialogs, Runner run) {
  QWidget* below = window.takeCentralWidget();
  auto* area = new QWidget(&window);
  area->setObjectName(QStringLiteral("PictureArea"));
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new DiskChangeBar(layer, status, dialogs, std::move(run), area);
  column->addWidget(bar);
  column->addWidget(below, 1);
  window.setCentralWidget(area);
  return bar;
}

QString DiskChangeBar::MapName() const {
  return QFileInfo(QString::fromStdString(layer_.Path())).fileName();
}

void DiskChangeBar::Check() {
  if (!layer_.IsOpen()) return;
  const std::string path = layer_.Path();
  const std::optional<toolkit::FileIdentity> now =
      toolkit::IdentityOf(QString::fromStdString(path));
  if (!now) {
    // Deleted, or something else than a file put in its place.
    handled_.reset();
    if (is_gone_said_) return;
    is_gone_said_ = true;
    QString text = MapName() + QStringLiteral(
                                   " is no longer on disk. The spawns shown "
                                   "are kept.");
    if (layer_.IsModified()) {
      text += QStringLiteral(" Save Map writes them there again.");
    }
    Say(text, false);
    return;
  }
  is_gone_said_ = false;
  if (handled_ && *handled_ == *now) return;
  handled_ = now;
  // The layer's own save, a touch, or the map put back as it was.
  if (!tarnwell::IsChangedOnDisk(layer_.Table(), path)) {
    hide();
    return;
  }
  if (!layer_.IsModified()) {
    ReadAgain();
    return;
  }
  tarnwell::DiskMerge merge = layer_.MergeWithDisk();
  if (merge.merge.merged()) {
    TakeIn(std::move(merge));
    return;
  }
  // What can never be read is said at once, not after Reload.
  if (const std::optional<std::string> refusal = MapRefusal(path)) {
    SayNoMap(*refusal);
    return;
  }
  SayChanged(merge.merge.refusal);
}

void DiskChangeBar::SayChanged(const std::string& why_not_merged) {
  QString text = MapName() + QStringLiteral(
                                 " was changed on disk by another program, and "
                                 "the changes made here are not saved.");
  if (!why_not_merged.empty()) {
    text += QStringLiteral(" They cannot be merged: ") +
            QString::fromStdString(why_not_merged) + QLatin1Char('.');
  }
  Say(text, true);
  merge_->setVisible(why_not_merged.empty());
}

void DiskChangeBar::TakeIn(tarnwell::DiskMerge&& merge) {
  if (merge.merge.has_conflicts()) {
    // Decide Later is the one that loses nothing: it is Enter's, and
    // closing the box is it too.
    const int answer = dialogs_.Choose(
        ConflictsQuestion(MapName(), layer_, merge.merge).toStdString(),
        kConflictAnswers, kDecideLater);
    if (answer != kKeepMine && answer != kTakeTheirs) {
      SayChanged({});
      return;
    }
    tarnwell::Settle(merge.merge, answer == kKeepMine
                                      ? tarnwell::MergeSide::kMine
                                      : tarnwell::MergeSide::kTheirs);
  }
  const QString news = TakenNews(MapName(), merge.merge);
  layer_.TakeMerge(std::move(merge));
  hide();
  status_.NoteTaken(news);
}

void DiskChangeBar::ReadAgain() {
  // Open keeps the map as it was when it refuses, and takes the path anew.
  const std::string path = layer_.Path();
  if (const std::optional<std::string> refusal = layer_.Open(path)) {
    SayNoMap(*refusal);
    return;
  }
  status_.NoteReadAgain();
}

void DiskChangeBar::Reload_Click() {
  if (!layer_.IsOpen()) return;
  if (layer_.IsModified() &&
      dialogs_.MsgBox("Reading " + MapName().toStdString() +
                          " again loses the changes that are not saved. "
                          "Read it again?",
                      toolkit::kYesNo | toolkit::kExclamation |
                          toolkit::kDefaultButton2) != toolkit::kYes) {
    return;
  }
  hide();
  ReadAgain();
}

void DiskChangeBar::Merge_Click() {
  if (!layer_.IsOpen()) return;
  tarnwell::DiskMerge merge = layer_.MergeWithDisk();
  if (merge.merge.merged()) {
    TakeIn(std::move(merge));
  } else if (const std::optional<std::string> refusal =
                 MapRefusal(layer_.Path())) {
    SayNoMap(*refusal);
  } else {
    SayChanged(merge.merge.refusal);
  }
}

void DiskChangeBar::KeepMine_Click() {
  // The change stays known as handled; the next save asks before it
  // writes over it.
  hide();
}

void DiskChangeBar::SayNoMap(const std::string& refusal) {
  Say(MapName() + QStringLiteral(" on disk can no longer be read as a map (") +
          QString::fromStdString(refusal) +
          QStringLiteral("). The spawns shown are kept."),
      false);
}

void DiskChangeBar::Say(const QString& text, bool can_reload) {
  text_->setText(text);
  text_->setAccessibleName(text);
  reload_->setVisible(can_reload);
  merge_->hide();
  show();
}

}  // namespace coord_finder
