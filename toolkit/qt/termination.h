#pragma once

namespace toolkit {

// On SIGTERM or SIGINT, closes every window through the same path as the
// user closing it, so a session's logout or a Ctrl+C in a terminal ends the
// program in order. Call once after the main window is shown; the handler
// only wakes the event loop, which does the closing. No-op where the platform
// has no such signals.
void CloseWindowsOnTermination();

}  // namespace toolkit
