/*
 * Runs a command and turns any exception it throws into a numbered run-time error box, after which
 * the program is ended through the same Dialogs.
 */
#include "toolkit/guard.h"

#include <new>
#include <string>

#include "toolkit/runtime_error.h"

namespace toolkit {
namespace {

constexpr int kErrOutOfMemory = 7;
constexpr int kErrInternal = 51;

// The box comes first and End after it, so the user reads the error before the program goes.
void Report(Dialogs& dialogs, int number, const std::string& description) {
  dialogs.MsgBox("Run-time error '" + std::to_string(number) + "':\r\n\r\n" +
                 description);
  dialogs.End();
}

}  // namespace

void RunGuarded(Dialogs& dialogs,
                const std::function<void()>& command) noexcept {
  try {
    try {
      command();
    } catch (const RuntimeError& e) {
      Report(dialogs, e.number(), e.what());
    } catch (const std::bad_alloc&) {
      // Running out of memory gets its own number and the standard description, not the text
      // bad_alloc carries.
      Report(dialogs, kErrOutOfMemory, DescribeError(kErrOutOfMemory));
    } catch (const std::exception& e) {
      Report(dialogs, kErrInternal, std::string("Internal error: ") + e.what());
    } catch (...) {
      Report(dialogs, kErrInternal, "Internal error");
    }
  } catch (...) {
    // Even the report failed; ending is all that is left.
    dialogs.End();
  }
}

}  // namespace toolkit
