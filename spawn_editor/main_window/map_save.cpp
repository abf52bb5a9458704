/*
 * Carries out Save Map around SaveSpawnTable. WriteSpawnTable saves once and, for as long as the
 * result says another program changed the map, hands over to SaveOverAnotherProgram, which asks
 * Merge, Write Over or Cancel. Merge reads the disk with MergeFromDisk, and Merged has the user
 * settle conflicts and moves the merge into the table before it is saved again. The final outcome
 * becomes the return value, the is_durable flag and at most one closing message, and the question
 * texts name the map by its file name only.
 */
#include "spawn_editor/main_window/map_save.h"

#include <QFileInfo>
#include <QString>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "spawn_editor/main_window/messages.h"
#include "spawn_editor/map_file/map_writer.h"
#include "toolkit/core/conversions.h"
#include "toolkit/core/save_file.h"

namespace tarnwell {
namespace {

using Outcome = MapSaveResult::Outcome;

// The answers to each question, in the order offered.
enum ChangedAnswer { kMerge, kWriteOver, kCancelSave };
// Choose returns an index into these lists, which is compared against the enum beside each, so
// each enum's order must match its list.
const std::vector<std::string> kChangedAnswers = {"&Merge", "&Write Over",
                                                  "&Cancel"};
enum CannotMergeAnswer { kWriteOverUnmerged, kCancelUnmerged };
const std::vector<std::string> kCannotMergeAnswers = {"&Write Over", "&Cancel"};
enum ConflictAnswer { kKeepMine, kTakeTheirs, kCancelMerge };
const std::vector<std::string> kConflictAnswers = {"Keep &Mine", "Take &Theirs",
                                                   "&Cancel"};

// A box of many lines would not fit the screen; the rest are counted.
constexpr std::size_t kConflictsListed = 20;

// QFileInfo keeps only the last path component, so "maps/a.map" is named "a.map".
std::string FileName(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

std::string Shown(double value) {
  return toolkit::NumberToText(value).toStdString();
}

// Any axis other than 0 or 1 is shown as z.
const char* Axis(std::size_t axis) {
  return axis == 0 ? "x" : axis == 1 ? "y" : "z";
}

// Takes the other program's changes into the table, the user settling
// what both changed. False when the user cancelled, the table untouched.
bool Merged(SpawnTable& table, const std::string& path, DiskMerge&& merge,
            toolkit::Dialogs& dialogs) {
  // Without conflicts no question is asked and the merge is taken at once.
  if (merge.merge.has_conflicts()) {
    const int answer = dialogs.Choose(ConflictsQuestion(path, merge.merge),
                                      kConflictAnswers, kKeepMine);
    // Cancel, or any other answer, returns before Settle and TakeMerge, so the table is left as it
    // was.
    if (answer != kKeepMine && answer != kTakeTheirs) return false;
    Settle(merge.merge,
           answer == kKeepMine ? MergeSide::kMine : MergeSide::kTheirs);
  }
  TakeMerge(table, std::move(merge));
  return true;
}

// Asks what to do about another program's change to the map, and does it.
// Nothing when the user cancels.
std::optional<MapSaveResult> SaveOverAnotherProgram(SpawnTable& table,
                                                    const std::string& path,
                                                    toolkit::Dialogs& dialogs) {
  const int answer =
      dialogs.Choose(ChangedOnDiskQuestion(path), kChangedAnswers, kMerge);
  // Starts true only for Write Over; Cancel, or any other answer, leaves it false and ends at the
  // nullopt return below.
  bool is_write_over = answer == kWriteOver;
  if (answer == kMerge) {
    DiskMerge merge = MergeFromDisk(table, path);
    // A refused merge falls through to CannotMergeQuestion, whose default is Cancel.
    if (merge.merge.merged()) {
      if (!Merged(table, path, std::move(merge), dialogs)) return std::nullopt;
      // If the map changes on disk again while the user answers, this comes back as
      // kChangedOnDisk, and the loop in WriteSpawnTable asks again.
      return SaveSpawnTable(table, path, dialogs);
    }
    // Safer on Enter: writing over loses the other program's work.
    is_write_over =
        dialogs.Choose(CannotMergeQuestion(path, merge.merge.refusal),
                       kCannotMergeAnswers,
                       kCancelUnmerged) == kWriteOverUnmerged;
  }
  if (!is_write_over) return std::nullopt;
  // Only this path passes write_over_changes, which lets the save replace a file another program
  // changed.
  return SaveSpawnTable(table, path, dialogs, {.write_over_changes = true});
}

}  // namespace

std::string ChangedOnDiskQuestion(const std::string& path) {
  return "Another program changed " + FileName(path) +
         " since it was opened. Merge keeps its changes and writes yours over "
         "them; Write Over replaces the file with yours.";
}

std::string CannotMergeQuestion(const std::string& path,
                                const std::string& refusal) {
  return "Another program changed " + FileName(path) +
         ", and its changes cannot be merged with yours: " + refusal +
         ". Write Over replaces the file with yours, and what the other "
         "program changed is lost.";
}

std::string ConflictsQuestion(const std::string& path, const MapMerge& merge) {
  std::string text = "Another program changed " + FileName(path) +
                     " where you changed it too:";
  std::size_t listed = 0;
  for (const CoordinateConflict& c : merge.coordinate_conflicts) {
    if (listed++ == kConflictsListed) break;
    text += "\r\nspawn " + std::to_string(c.spawn) + " " + Axis(c.axis) +
            ": as opened " + Shown(c.base) + ", yours " + Shown(c.mine) +
            ", theirs " + Shown(c.theirs);
  }
  for (const ByteConflict& c : merge.byte_conflicts) {
    if (listed++ == kConflictsListed) break;
    text += "\r\n" + std::to_string(c.base_bytes.size()) + " bytes at offset " +
            std::to_string(c.offset);
  }
  // Counts both kinds; with 25 conflicts in all, the text ends "and 5 more".
  const std::size_t all =
      merge.coordinate_conflicts.size() + merge.byte_conflicts.size();
  if (all > kConflictsListed) {
    text += "\r\nand " + std::to_string(all - kConflictsListed) + " more";
  }
  return text +
         "\r\nKeep Mine writes yours over them; Take Theirs keeps the other "
         "program's.";
}

bool WriteSpawnTable(SpawnTable& table, const std::string& path,
                     toolkit::Dialogs& dialogs, bool* is_durable) {
  // Cleared first so that every return except the kSaved one leaves it false.
  if (is_durable != nullptr) *is_durable = false;
  MapSaveResult result = SaveSpawnTable(table, path, dialogs);
  // Asked again when the other program changes the map once more while
  // the user answers.
  while (result.outcome == Outcome::kChangedOnDisk) {
    std::optional<MapSaveResult> saved =
        SaveOverAnotherProgram(table, path, dialogs);
    // The user cancelled a question, so this returns false with no further message.
    if (!saved) return false;
    result = std::move(*saved);
  }
  switch (result.outcome) {
    case Outcome::kSaved:
      if (is_durable != nullptr) *is_durable = true;
      return true;
    // Written but unconfirmed: this returns true, yet is_durable stays false, so the caller can
    // refuse to treat the save as done.
    case Outcome::kSavedNotDurable:
      dialogs.MsgBox(
          std::string(kUnknownError) + ": the map \"" + path + "\" was " +
          toolkit::NotDurableReason(QString::fromStdString(result.reason))
              .toStdString());
      return true;
    // The loop never exits on kChangedOnDisk; kAbandoned returns false without a message.
    case Outcome::kChangedOnDisk:
    case Outcome::kAbandoned:
      return false;
    // Both failures share the one message after the switch.
    case Outcome::kFailed:
    case Outcome::kFailedPartWritten:
      break;
  }
  dialogs.MsgBox(std::string(kUnknownError) + ": " + result.reason);
  return false;
}

}  // namespace tarnwell
