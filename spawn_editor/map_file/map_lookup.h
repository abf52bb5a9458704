#pragma once

#include <string>

#include "toolkit/dialogs.h"

// How a window that opens maps (the spawn editor's, and the coordinate
// finder's spawn layer) looks a chosen map up, in the spawn editor's words.
namespace tarnwell {

// Looks `path` up as an ordinary file, as Open Map does. When nothing is
// found there, shows "File does not exist" (title "File not Found", OK,
// warning icon) and returns false; nothing else changes.
bool FindMap(const std::string& path, toolkit::Dialogs& dialogs);

// What a window says when the map it found cannot be read: "Error Reading
// Map File", a line break and the reader's reason.
std::string MapRefusal(const std::string& reason);

}  // namespace tarnwell
