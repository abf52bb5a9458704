#pragma once

#include <QObject>
#include <cstdint>
#include <optional>
#include <vector>

namespace coord_finder {

// Which spawns of the open map are selected: the markers, the list and the
// keyboard all work on this one set, and whatever shows it (the highlighted
// markers and rows, a count in a status line) follows Changed. One flag a
// spawn, so that selecting all of a large map is one pass.
class SpawnSelection : public QObject {
  Q_OBJECT

 public:
  explicit SpawnSelection(QObject* parent = nullptr);

  // A map of `count` spawns, none selected.
  void Reset(int count);

  int Count() const { return selected_; }
  bool IsEmpty() const { return selected_ == 0; }
  bool IsSelected(int k) const;
  // The selected spawns, lowest number first.
  std::vector<int> Selected() const;
  // The one spawn selected; empty when none or several are.
  std::optional<int> Single() const;

  // Spawn k alone.
  void SelectOnly(int k);
  // Spawn k in or out, the others as they are.
  void Toggle(int k);
  // These spawns, with those selected already when `is_added`.
  void Select(const std::vector<int>& spawns, bool is_added);
  // `on` selected and `off` not, the others as they are.
  void Change(const std::vector<int>& on, const std::vector<int>& off);
  void SelectAll();
  void Clear();

  // The spawns the last change turned on or off; empty when it touched too
  // many to list, and everything shown is to be drawn anew.
  const std::optional<std::vector<int>>& LastChange() const {
    return last_change_;
  }

 signals:
  void Changed();

 private:
  // Sets spawn k's flag, noting the change.
  void Set(int k, bool is_selected);
  void Begin();
  void End();

  std::vector<std::uint8_t> flags_;
  int selected_ = 0;
  std::optional<std::vector<int>> last_change_;
};

}  // namespace coord_finder
