#pragma once

#include <QString>
#include <QUndoCommand>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "spawn_editor/map_file/spawn_table.h"

namespace coord_finder {

class SpawnLayer;

// What a save stored where it could not store the working value as it was,
// by coordinate (3k + axis): the working value and the value the map now
// holds, as a fresh read decodes it.
struct SavedValue {
  double working = 0;
  double stored = 0;
};
using SavedValues = std::unordered_map<std::size_t, SavedValue>;

// How a coordinate (3k + axis) that another program changed on disk is
// taken into the history when its change is merged in: the value the map
// held as the layer knew it (as opened or last saved) becomes theirs, and
// so does the working value the merge gave up for theirs (the same one
// unless the working value was stored alike); with Take Theirs on a
// conflict, every value of the coordinate does.
struct TakenValue {
  double as_opened = 0;
  double given_up = 0;
  double theirs = 0;
  bool is_every_value = false;
};
using TakenValues = std::unordered_map<std::size_t, TakenValue>;

// An undo step giving some spawns new values. Every kind of spawn step is
// one of these, so that a save settles each the same way whatever its kind.
class SpawnChange : public QUndoCommand {
 public:
  ~SpawnChange() override;

  void redo() override;
  void undo() override;

  // A value this step gives or starts from that a save stored as another
  // becomes the one stored: encoding a value always gives the same bytes,
  // so wherever the history holds it, the map would hold the stored one.
  void Settle(const SavedValues& saved);

  // Another program's change merged in: each value this step gives or
  // starts from becomes theirs where `taken` says so, so that the history
  // holds no value that stood for the map as it was before that change.
  void TakeIn(const TakenValues& taken);

 protected:
  SpawnChange(SpawnLayer& layer, std::vector<int> spawns,
              std::vector<tarnwell::SpawnPoint> before,
              std::vector<tarnwell::SpawnPoint> after, const QString& text);

  std::size_t Count() const { return spawns_.size(); }

 private:
  SpawnLayer& layer_;
  std::vector<int> spawns_;
  std::vector<tarnwell::SpawnPoint> before_;
  std::vector<tarnwell::SpawnPoint> after_;
};

// Spawn k moved on the picture or by the keys: a new x and y, its z kept.
class SpawnMove : public SpawnChange {
 public:
  SpawnMove(SpawnLayer& layer, int k, const tarnwell::SpawnPoint& before,
            double x, double y);
};

// Several spawns moved together, each to its own place.
class GroupMove : public SpawnChange {
 public:
  GroupMove(SpawnLayer& layer, std::vector<int> spawns,
            std::vector<tarnwell::SpawnPoint> before,
            std::vector<tarnwell::SpawnPoint> after);
};

// Several spawns moved by one typed offset (Move Selected By…).
class GroupMoveBy : public SpawnChange {
 public:
  GroupMoveBy(SpawnLayer& layer, std::vector<int> spawns,
              std::vector<tarnwell::SpawnPoint> before,
              std::vector<tarnwell::SpawnPoint> after);
};

// Several spawns given one typed Z (Set Z of Selected…).
class GroupSetZ : public SpawnChange {
 public:
  GroupSetZ(SpawnLayer& layer, std::vector<int> spawns,
            std::vector<tarnwell::SpawnPoint> before,
            std::vector<tarnwell::SpawnPoint> after);
};

// Spawn k's values as typed in a form or the list.
class TypedChange : public SpawnChange {
 public:
  TypedChange(SpawnLayer& layer, int k, const tarnwell::SpawnPoint& before,
              const tarnwell::SpawnPoint& after);
};

}  // namespace coord_finder
