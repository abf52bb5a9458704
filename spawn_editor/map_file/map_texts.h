#pragma once

// Texts about a map file that more than one program speaks (the spawn
// editor, and the coordinate finder's spawn layer), exactly as users know
// them. Each program's other words stay with that program.
namespace tarnwell {

inline constexpr char kReadFailed[] = "Error Reading Map File\r\n";
// Opening a map, in the spawn editor and in the coordinate finder alike.
inline constexpr char kMapFilter[] = "Map Files (*.map)|*.map";
inline constexpr char kFileMissing[] = "File does not exist";
inline constexpr char kFileMissingTitle[] = "File not Found";
// Asked before a save writes over a map that another program has changed.
inline constexpr char kChangedOnDisk[] =
    "The map on disk has changed since it was opened or last saved. Write "
    "over it? What the other program changed will be lost.";

}  // namespace tarnwell
