#include "coord_finder/spawn_tools/spawn_status.h"

#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTime>

#include "coord_finder/spawn_layer/spawn_layer.h"
#include "coord_finder/spawn_layer/spawn_selection.h"

namespace coord_finder {
namespace {

QLabel* AddLabel(QStatusBar& bar, const char* name, bool is_permanent) {
  auto* label = new QLabel(&bar);
  label->setObjectName(QString::fromLatin1(name));
  label->setContentsMargins(6, 0, 6, 0);
  if (is_permanent) {
    bar.addPermanentWidget(label);
  } else {
    bar.addWidget(label, 1);
  }
  return label;
}

// The label's text, and the same for assistive technology.
void Say(QLabel* label, const QString& text) {
  label->setText(text);
  label->setAccessibleName(text);
}

QString Now() {
  return QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat);
}

}  // namespace

SpawnStatus::SpawnStatus(const SpawnLayer& layer, QStatusBar& bar)
    : QObject(&bar), layer_(layer), bar_(bar) {
  bar_.setObjectName(QStringLiteral("SpawnStatus"));
  bar_.setAccessibleName(QStringLiteral("Status"));
  bar_.setSizeGripEnabled(false);
  news_ = AddLabel(bar_, "DiskNews", false);
  count_ = AddLabel(bar_, "SpawnCount", true);
  selected_ = AddLabel(bar_, "SelectedCount", true);
  saved_ = AddLabel(bar_, "LastSave", true);
  connect(&layer_, &SpawnLayer::MapChanged, this, &SpawnStatus::ShowMap);
  connect(&layer_.Selection(), &SpawnSelection::Changed, this, [this] {
    SetSelectedCount(layer_.Selection().Count());
    // Why a key did nothing was said of the selection that has gone.
    if (is_note_) ClearNews();
  });
  connect(&layer_, &SpawnLayer::Saved, this,
          [this] { Say(saved_, QStringLiteral("Saved at ") + Now()); });
  // A note of a reading is news only until the user's next change, which
  // comes before any save.
  connect(&layer_, &SpawnLayer::ModifiedChanged, this, [this](bool modified) {
    if (modified) ClearNews();
  });
  // A change taken in leaves the map modified: its news lasts until the
  // spawns change again (a move, an undo); so does a note of what a command
  // did or did not do.
  const auto changed = [this] {
    if (is_taken_ || is_note_) ClearNews();
  };
  connect(&layer_, &SpawnLayer::SpawnChanged, this, changed);
  connect(&layer_, &SpawnLayer::SpawnsChanged, this, changed);
  ShowMap();
}

void SpawnStatus::ShowMap() {
  bar_.setVisible(layer_.IsOpen());
  const int count = layer_.Count();
  const QString number = QLocale::system().toString(count);
  Say(count_, count == 1 ? QStringLiteral("1 spawn")
                         : QStringLiteral("%1 spawns").arg(number));
  SetSelectedCount(0);
  Say(saved_, QStringLiteral("Not saved since opened"));
  ClearNews();
}

void SpawnStatus::SetSelectedCount(int count) {
  Say(selected_, QStringLiteral("%1 selected").arg(count));
}

void SpawnStatus::ClearNews() {
  Say(news_, QString());
  is_note_ = false;
  is_taken_ = false;
}

void SpawnStatus::Note(const QString& text) {
  Say(news_, text);
  is_note_ = true;
  is_taken_ = false;
}

void SpawnStatus::NoteReadAgain() {
  // Read again is opened again: the map's own news come after it.
  Say(saved_, QStringLiteral("Not saved since read"));
  Say(news_,
      QStringLiteral("Read again at %1 after a change on disk").arg(Now()));
  is_note_ = false;
  is_taken_ = false;
}

void SpawnStatus::NoteTaken(const QString& text) {
  Say(news_, text);
  is_note_ = false;
  is_taken_ = true;
}

}  // namespace coord_finder
