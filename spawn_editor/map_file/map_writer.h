#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spawn_editor/map_file/spawn_table.h"
#include "toolkit/dialogs.h"

namespace tarnwell {

// What a save did, for the program that asked for it to say in its own
// words; the writer itself shows nothing but the encoder's question.
struct MapSaveResult {
  enum class Outcome {
    kSaved,
    // Written, but the disk did not confirm the replaced file's new name:
    // it may not survive a power cut.
    kSavedNotDurable,
    // Another program changed the map since the table read or last wrote
    // it; nothing was written. The caller asks and saves again with
    // MapSaveOptions::write_over_changes.
    kChangedOnDisk,
    // The user answered No to the encoder's question; nothing was written.
    kAbandoned,
    kFailed,
    // A write in place failed part-way: the map may hold some of the
    // changes, as `reason` says.
    kFailedPartWritten,
  };
  Outcome outcome = Outcome::kFailed;
  // kSavedNotDurable: the system's reason (toolkit::NotDurableReason words
  // it); a failure: why, as "cannot write "<path>": <the system's reason>"
  // or the map core's own reason ("No map is open"). Empty otherwise.
  std::string reason;

  bool saved() const {
    return outcome == Outcome::kSaved || outcome == Outcome::kSavedNotDurable;
  }
};

struct MapSaveOptions {
  // Writes over another program's change to the map instead of returning
  // kChangedOnDisk: for a save the user has confirmed.
  bool write_over_changes = false;
};

// Encodes every coordinate the user changed into the map image and writes
// the whole image to `path` atomically, through a temporary file. When the
// folder allows no temporary file but `path` is the very file the table
// knows (table.Source), still writable and as long as the image, every byte
// of it that differs from the image is written into it in place, never
// cutting it short; any other file is refused and left alone.
// When `path` is the table's file and another program has changed it since
// the table read or last wrote it, nothing is encoded or written and the
// result is kChangedOnDisk, unless `options` says to write over it; a mere
// touch is no change, and neither is what this table's own writes left
// there, failed ones included. After every write attempt the table knows
// what the file holds.
// The check for another program's change and the write are not one step.
// The check compares the file's identity (device, inode, length,
// modification and status-change times) with the one the table knows, and
// reads the file whole only when they differ; the write then makes a copy
// of the whole image, syncs it to the disk and renames it over the map.
// The moment in between lasts about as long as writing and syncing the
// whole map: a few milliseconds for a map of a few MiB, seconds for one of
// hundreds of MiB, and longer on a slow or network disk. A change another
// program makes in that moment is not asked about: a write into the old
// file stays with the old file (which a hard link would keep) and is gone
// from the map's name once the copy takes it; a file renamed over the map
// is replaced by this save. The in-place path writes only the differing
// runs, so another program's bytes elsewhere in the file stay.
// A value the codec cannot encode asks the user through `dialogs` whether
// to go on (FloatToHex); No is kAbandoned. Unless saved, table.MapImage and
// the working values are as they were, and so is the file, except after
// kFailedPartWritten.
MapSaveResult SaveSpawnTable(SpawnTable& table, const std::string& path,
                             toolkit::Dialogs& dialogs,
                             const MapSaveOptions& options = {});

// The map image as SaveSpawnTable writes it: MapImage with every coordinate
// the user changed encoded into it, the others keeping their bytes. A value
// the codec cannot encode asks through `dialogs` as the save does; nothing
// when the user answers No. Throws MapError when the table holds another
// number of spawns than its count.
std::optional<std::vector<std::uint8_t>> EncodedImage(
    const SpawnTable& table, toolkit::Dialogs& dialogs);

// The eight digits of a float's bytes, most significant first, turned into
// file order: the four pairs reversed. The text is first filled on the left
// with zeros to eight characters and cut to its last eight.
std::string SwapHexBytes(std::string_view text);

// Sets the four bytes at offset from eight hexadecimal digits in file order
// (filled and cut as SwapHexBytes does); a pair that is not two hexadecimal
// digits stores 0. Throws MapError when the bytes lie outside the image.
void PutHexBytes(std::vector<std::uint8_t>& image, std::string_view text,
                 std::int64_t offset);

}  // namespace tarnwell
