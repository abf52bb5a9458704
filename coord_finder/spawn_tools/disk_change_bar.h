#pragma once

#include <QFrame>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "coord_finder/spawn_tools/map_file_watch.h"
#include "spawn_editor/map_file/disk_merge.h"
#include "toolkit/core/file_identity.h"
#include "toolkit/dialogs.h"

class QLabel;
class QMainWindow;
class QPushButton;

namespace coord_finder {

class SpawnLayer;
class SpawnStatus;

// What Ostrav does when another program changes the open map on disk. With
// nothing unsaved the map is read again at once, and the status line says
// so. With unsaved changes the other program's changes are merged in and
// the user's kept, the status line saying what came in; values both
// changed are asked about once: Keep Mine, Take Theirs, or Decide Later.
// Decide Later, or a change that cannot be merged, shows this bar above
// the picture: it says that the map changed, and offers Reload (which asks
// first, as it discards them) and Keep Mine (the next save asks before
// writing over it, as always). A map deleted, or replaced by something
// that is no map, is said on the bar, and nothing is lost. The layer's own
// saves are no change: what the map core knows of the file on disk tells
// them apart.
class DiskChangeBar : public QFrame {
 public:
  // Runs a command of the bar as the window runs its commands.
  using Runner = std::function<void(const std::function<void()>&)>;

  DiskChangeBar(SpawnLayer& layer, SpawnStatus& status,
                toolkit::Dialogs& dialogs, Runner run, QWidget* parent);

  // Puts a bar above the window's central widget, which stays as it was
  // below it, and returns it.
  static DiskChangeBar* AddAbove(QMainWindow& window, SpawnLayer& layer,
                                 SpawnStatus& status, toolkit::Dialogs& dialogs,
                                 Runner run);

  // Looks at the map on disk now, as a change that has settled does.
  void Check();

  MapFileWatch& watch() { return watch_; }

 private:
  void Reload_Click();
  void KeepMine_Click();
  // Merges the map on disk with the unsaved changes now, as the change did
  // when it came, asking again about values both changed.
  void Merge_Click();
  // Reads the map again; a refusal is said on the bar and keeps everything.
  void ReadAgain();
  // Takes another program's change merged with the unsaved ones, asking
  // about conflicts first; Decide Later shows the bar instead.
  void TakeIn(tarnwell::DiskMerge&& merge);
  // The map changed and the changes made here are not saved: Reload or
  // Keep Mine.
  // Why the change cannot be merged; empty where Merge… can take it in.
  void SayChanged(const std::string& why_not_merged);
  void Say(const QString& text, bool can_reload);
  // The map on disk is no map, for `refusal`.
  void SayNoMap(const std::string& refusal);
  QString MapName() const;

  SpawnLayer& layer_;
  SpawnStatus& status_;
  toolkit::Dialogs& dialogs_;
  Runner run_;
  MapFileWatch watch_;
  QLabel* text_ = nullptr;
  QPushButton* reload_ = nullptr;
  QPushButton* keep_mine_ = nullptr;
  QPushButton* merge_ = nullptr;  // shown where the map can be merged
  // The file on disk as last seen here; the same again is no news.
  std::optional<toolkit::FileIdentity> handled_;
  // Whether the bar has said that the map is gone from disk.
  bool is_gone_said_ = false;
};

}  // namespace coord_finder
