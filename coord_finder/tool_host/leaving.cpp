/*
 * Decides whether the user may leave while work is unsaved. Unsaved filters and orders the works,
 * AskToSave names them all in one Save, Discard or Cancel question, and SaveAll saves them;
 * MayLeave runs these in turn.
 */
#include "coord_finder/tool_host/leaving.h"

#include <algorithm>
#include <cctype>

namespace coord_finder {

std::vector<const UnsavedWork*> Unsaved(
    const std::vector<const UnsavedWork*>& works) {
  std::vector<const UnsavedWork*> unsaved;
  for (const UnsavedWork* work : works) {
    if (work->is_unsaved()) unsaved.push_back(work);
  }
  // A stable sort keeps the given order among equal ranks.
  std::stable_sort(unsaved.begin(), unsaved.end(),
                   [](const UnsavedWork* a, const UnsavedWork* b) {
                     return a->rank < b->rank;
                   });
  return unsaved;
}

int AskToSave(toolkit::Dialogs& dialogs,
              const std::vector<const UnsavedWork*>& unsaved,
              const std::string& ask) {
  std::string named;
  for (std::size_t i = 0; i < unsaved.size(); ++i) {
    std::string subject = unsaved[i]->subject();
    if (i > 0) {
      // Two subjects read "A and b"; three read "A, b and c".
      named += i + 1 == unsaved.size() ? " and " : ", ";
      // Within the sentence: "the spawns of ...".
      if (!subject.empty()) {
        subject[0] = static_cast<char>(
            std::tolower(static_cast<unsigned char>(subject[0])));
      }
    }
    named += subject;
  }
  // This reads front(), so `unsaved` must not be empty; a single subject takes "have" only when it
  // is marked plural.
  const bool is_plural = unsaved.size() > 1 || unsaved.front()->is_plural;
  return dialogs.MsgBox(named + (is_plural ? " have" : " has") +
                            " changes that are not saved.\r\n" + ask,
                        toolkit::kSaveDiscardCancel | toolkit::kExclamation);
}

bool SaveAll(std::vector<const UnsavedWork*> unsaved) {
  // Only this copy is reordered: the saves_first works move ahead, and the others keep their rank
  // order.
  std::stable_partition(
      unsaved.begin(), unsaved.end(),
      [](const UnsavedWork* work) { return work->saves_first; });
  for (const UnsavedWork* work : unsaved) {
    if (!work->save()) return false;
  }
  return true;
}

bool MayLeave(toolkit::Dialogs& dialogs,
              const std::vector<const UnsavedWork*>& works) {
  const std::vector<const UnsavedWork*> unsaved = Unsaved(works);
  if (unsaved.empty()) return true;
  // Any other answer, Cancel among them, keeps the caller from leaving.
  switch (AskToSave(dialogs, unsaved)) {
    case toolkit::kSave:
      return SaveAll(unsaved);
    case toolkit::kDiscard:
      return true;
    default:
      return false;
  }
}

}  // namespace coord_finder
