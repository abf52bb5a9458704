#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/dialogs.h"

namespace coord_finder {

// A tool's work that leaving would lose, as the one question about it
// names and saves it.
struct UnsavedWork {
  std::function<bool()> is_unsaved;
  // Named in the question: "The map view Rivers", "The spawns of a.map".
  std::function<std::string()> subject;
  // Whether the subject takes "have" rather than "has".
  bool is_plural = false;
  // Saves it; false when not saved, having said why.
  std::function<bool()> save;
  // Where it is named in a question about several: the lowest rank first.
  int rank = 0;
  // Saved before the others when several are saved together: its save
  // hangs on nothing they do.
  bool saves_first = false;
  // Whether it stays when another map view is shown (the spawns do, the
  // view being made does not).
  bool outlives_the_view = false;
};

// Those of `works` that are unsaved now, by rank.
std::vector<const UnsavedWork*> Unsaved(
    const std::vector<const UnsavedWork*>& works);

// Asks in one question whether to save `unsaved` (none empty), the
// question's last line being `ask`: Save, Discard or Cancel.
int AskToSave(toolkit::Dialogs& dialogs,
              const std::vector<const UnsavedWork*>& unsaved,
              const std::string& ask = "Save them?");

// Saves `unsaved`, those that save first first, until one is not saved;
// whether all were.
bool SaveAll(std::vector<const UnsavedWork*> unsaved);

// With any of `works` unsaved, asks whether to save them, in one question:
// true when the caller may go on, the changes saved or let go.
bool MayLeave(toolkit::Dialogs& dialogs,
              const std::vector<const UnsavedWork*>& works);

}  // namespace coord_finder
