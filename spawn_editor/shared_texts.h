#pragma once

// Texts that more than one part of the spawn editor shows, exactly as users
// know them.
namespace tarnwell {

inline constexpr char kProgramTitle[] = "Tarnwick";
inline constexpr char kUnknownError[] = "Unknow Error";
inline constexpr char kReadFailed[] = "Error Reading Map File\r\n";
// Opening a map, in the spawn editor and in the coordinate finder alike.
inline constexpr char kMapFilter[] = "Map Files (*.map)|*.map";
inline constexpr char kFileMissing[] = "File does not exist";
inline constexpr char kFileMissingTitle[] = "File not Found";
inline constexpr char kBadRange[] = "Error Check your Number inputs in Range";
// Asked before a save writes over a map that another program has changed.
inline constexpr char kChangedOnDisk[] =
    "The map on disk has changed since it was opened or last saved. Write "
    "over it? What the other program changed will be lost.";

}  // namespace tarnwell
