#pragma once

#include <future>
#include <thread>

namespace toolkit {

// Reads ahead, on a thread of its own, the font configuration (fontconfig,
// where Qt uses it), which a window's first text needs and which otherwise
// makes a good part of a start, while the application object is being made.
// Make one before the QApplication and call FontsNeeded() right after it,
// before the first widget: Qt then finds the configuration read instead of
// reading it on the window's thread.
class StartupPrefetch {
 public:
  StartupPrefetch();
  ~StartupPrefetch() { loader_.join(); }
  StartupPrefetch(const StartupPrefetch&) = delete;
  StartupPrefetch& operator=(const StartupPrefetch&) = delete;

  // Waits until the font configuration has been read, so that it is not
  // read a second time.
  void FontsNeeded() { fonts_read_.wait(); }

 private:
  std::future<void> fonts_read_;
  std::thread loader_;
};

}  // namespace toolkit
