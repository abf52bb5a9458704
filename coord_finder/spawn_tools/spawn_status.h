#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;

namespace coord_finder {

class SpawnLayer;

// The status line under the picture while a map is open: how many spawns
// the map has, how many of them are selected, when it was last saved, and
// news of the map on disk (read again, or another program's change taken
// in), until the user's next change.
// Hidden while no map is open, so that the window is then as it always was.
class SpawnStatus : public QObject {
 public:
  SpawnStatus(const SpawnLayer& layer, QStatusBar& bar);

  // The number of spawns selected; 0 until something selects them.
  void SetSelectedCount(int count);
  // Says that the map was read again after a change on disk.
  void NoteReadAgain();
  // Says what came in from another program's change merged with the
  // unsaved ones, until the spawns next change.
  void NoteTaken(const QString& text);
  // Says what a command did, or why what the user asked did nothing, until
  // the selection or the spawns change.
  void Note(const QString& text);

 private:
  // A map opened or closed: everything anew.
  void ShowMap();
  void ClearNews();

  const SpawnLayer& layer_;
  QStatusBar& bar_;
  QLabel* news_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* selected_ = nullptr;
  QLabel* saved_ = nullptr;
  bool is_note_ = false;   // whether the news is a Note
  bool is_taken_ = false;  // whether the news is of a change taken in
};

}  // namespace coord_finder
