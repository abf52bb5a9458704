#pragma once

#include <functional>

#include "toolkit/dialogs.h"

namespace toolkit {

// The last-resort handler. Runs one command; an error that the command does
// not trap is shown with its number and description and the program ends.
// Nothing escapes, so no exception ever reaches the event loop.
void RunGuarded(Dialogs& dialogs, const std::function<void()>& command) noexcept;

}  // namespace toolkit
