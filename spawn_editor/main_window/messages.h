#pragma once

#include "spawn_editor/map_file/map_texts.h"

namespace tarnwell {

// The texts the spawn editor shows, exactly as users know them; those it
// shares with the other programs are the map file's (map_texts.h).
inline constexpr char kProgramTitle[] = "Tarnwick";
inline constexpr char kUnknownError[] = "Unknow Error";
inline constexpr char kBadRange[] = "Error Check your Number inputs in Range";
inline constexpr char kBadPick[] = "Errorr Check Values";
inline constexpr char kResetQuestion[] =
    "Are you Sure you want to Set all the values\r\n"
    "Back to what they where whe you loaded the map";
inline constexpr char kResetTitle[] = "Reset?";
inline constexpr char kSaved[] = "Ta Da Done!! Sign Map";

}  // namespace tarnwell
