#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/dialogs.h"

namespace coord_finder {

// Why what was typed in a form is refused; empty when it is taken.
using FormReader = std::function<std::string(const std::vector<std::string>&)>;

// Shows the input form `prompt` with `labels`, filled with `typed`, until
// `read` takes what was typed. A refusal is said, and the form comes back
// with what was typed, to be mended rather than typed again. False when the
// form was cancelled; `typed` then holds what was typed last.
bool AskUntilTaken(toolkit::Dialogs& dialogs, const std::string& prompt,
                   const std::vector<std::string>& labels,
                   std::vector<std::string>& typed, const FormReader& read);

}  // namespace coord_finder
