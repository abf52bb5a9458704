#pragma once

#include "spawn_editor/shared_texts.h"

namespace tarnwell {

// The texts the spawn editor window shows, exactly as users know them.
inline constexpr char kBadPick[] = "Errorr Check Values";
inline constexpr char kResetQuestion[] =
    "Are you Sure you want to Set all the values\r\n"
    "Back to what they where whe you loaded the map";
inline constexpr char kResetTitle[] = "Reset?";
inline constexpr char kSaved[] = "Ta Da Done!! Sign Map";

}  // namespace tarnwell
