#include "toolkit/qt/termination.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace toolkit {
namespace {

// The handler may interrupt any code between a failing call and its read of
// errno, so it must leave errno as it found it, also when its own write
// fails.
TEST(TerminationTest, TheSignalHandlerKeepsErrno) {
  CloseWindowsOnTermination();
  // With no event loop running, nothing empties the wake-up pipe: these fill
  // it (64 KiB by default), and the handler's write fails from then on.
  for (int i = 0; i < (1 << 17); ++i) std::raise(SIGTERM);
  for (const int signal : {SIGTERM, SIGINT}) {
    errno = EDOM;
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_EQ(errno, EDOM) << "signal " << signal;
  }
}

}  // namespace
}  // namespace toolkit
