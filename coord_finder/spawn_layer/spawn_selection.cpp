/*
 * Holds one byte flag per spawn plus a count of the set ones, so Count and Single need no scan.
 * Each change runs Begin, then private Set calls, then End. Set notes each spawn whose flag really
 * flips in the list LastChange returns. That list is dropped once it passes kListedChange entries,
 * or when a whole-map fill replaces the Set calls. End signals only if the list was dropped or
 * holds something.
 */
#include "coord_finder/spawn_layer/spawn_selection.h"

#include <algorithm>
#include <cstddef>

namespace coord_finder {
namespace {

// Beyond this many spawns turned on or off, a change is not listed: drawing
// everything anew is then cheaper than looking each one up.
constexpr std::size_t kListedChange = 256;

}  // namespace

SpawnSelection::SpawnSelection(QObject* parent) : QObject(parent) {}

void SpawnSelection::Reset(int count) {
  // Changed goes out only when something was selected, and a negative count gives an empty map.
  const bool had_any = selected_ > 0;
  flags_.assign(static_cast<std::size_t>(std::max(0, count)), 0);
  selected_ = 0;
  if (had_any) {
    last_change_.reset();
    emit Changed();
  }
}

bool SpawnSelection::IsSelected(int k) const {
  return k >= 0 && static_cast<std::size_t>(k) < flags_.size() &&
         flags_[static_cast<std::size_t>(k)] != 0;
}

std::vector<int> SpawnSelection::Selected() const {
  std::vector<int> out;
  out.reserve(static_cast<std::size_t>(selected_));
  // The loop can stop once out fills its reserved capacity, which is at least selected_, so
  // trailing unselected flags need not all be scanned.
  for (std::size_t k = 0; k < flags_.size() && out.size() < out.capacity();
       ++k) {
    if (flags_[k] != 0) out.push_back(static_cast<int>(k));
  }
  return out;
}

std::optional<int> SpawnSelection::Single() const {
  if (selected_ != 1) return std::nullopt;
  return Selected().front();
}

void SpawnSelection::Begin() { last_change_.emplace(); }

void SpawnSelection::End() {
  if (last_change_ && last_change_->empty()) return;
  emit Changed();
}

void SpawnSelection::Set(int k, bool is_selected) {
  if (k < 0 || static_cast<std::size_t>(k) >= flags_.size()) return;
  std::uint8_t& flag = flags_[static_cast<std::size_t>(k)];
  // A spawn already in the wanted state is neither counted nor listed.
  if ((flag != 0) == is_selected) return;
  flag = is_selected ? 1 : 0;
  selected_ += is_selected ? 1 : -1;
  if (!last_change_) return;
  // The 257th listed spawn drops the list instead, and later Sets note nothing until the next
  // Begin.
  if (last_change_->size() >= kListedChange) {
    last_change_.reset();
  } else {
    last_change_->push_back(k);
  }
}

void SpawnSelection::SelectOnly(int k) {
  Begin();
  // Above kListedChange selected, clearing one by one would overflow the list anyway, so all flags
  // are wiped at once. With 300 selected, for example, the signal then carries no list.
  if (selected_ > static_cast<int>(kListedChange)) {
    last_change_.reset();
    std::fill(flags_.begin(), flags_.end(), 0);
    selected_ = 0;
  } else {
    for (const int s : Selected()) Set(s, false);
  }
  Set(k, true);
  if (!last_change_) {
    emit Changed();
    return;
  }
  End();
}

void SpawnSelection::Toggle(int k) {
  Begin();
  Set(k, !IsSelected(k));
  End();
}

void SpawnSelection::Select(const std::vector<int>& spawns, bool is_added) {
  Begin();
  if (!is_added) {
    if (selected_ > static_cast<int>(kListedChange)) {
      std::fill(flags_.begin(), flags_.end(), 0);
      selected_ = 0;
      last_change_.reset();
    } else {
      for (const int s : Selected()) Set(s, false);
    }
  }
  for (const int k : spawns) Set(k, true);
  if (!last_change_) {
    emit Changed();
    return;
  }
  End();
}

void SpawnSelection::Change(const std::vector<int>& on,
                            const std::vector<int>& off) {
  Begin();
  // Off goes before on, so a spawn in both lists ends selected.
  for (const int k : off) Set(k, false);
  for (const int k : on) Set(k, true);
  if (!last_change_) {
    emit Changed();
    return;
  }
  End();
}

void SpawnSelection::SelectAll() {
  if (selected_ == static_cast<int>(flags_.size())) return;
  std::fill(flags_.begin(), flags_.end(), 1);
  selected_ = static_cast<int>(flags_.size());
  last_change_.reset();
  emit Changed();
}

void SpawnSelection::Clear() {
  if (selected_ == 0) return;
  Select({}, false);
}

}  // namespace coord_finder
