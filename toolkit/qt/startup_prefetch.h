#pragma once

#include <future>
#include <thread>

namespace toolkit {

// Loads ahead, on a thread of its own, what a window's first paint needs
// from the system and what otherwise makes most of a start: the font
// configuration (fontconfig, where Qt uses it), read while the application
// object is being made, and then, for a window with a menu bar, Qt's
// image-format plugins, which Qt tries one after another the first time it
// reads a picture of its own built-in kinds (the menu bar's icons), loaded
// while the window makes its controls. Make one before the QApplication, call
// ApplicationMade() right after it, before the first widget, and Finish()
// before the application object goes. Qt then finds both loaded, instead of
// doing the same work on the window's thread.
class StartupPrefetch {
 public:
  enum class Plugins { kNone, kImageFormats };
  explicit StartupPrefetch(Plugins plugins);
  ~StartupPrefetch() { Finish(); }
  StartupPrefetch(const StartupPrefetch&) = delete;
  StartupPrefetch& operator=(const StartupPrefetch&) = delete;

  // Lets the plugins load, now that Qt knows where they are, and waits
  // until the font configuration has been read, so that it is not read a
  // second time.
  void ApplicationMade();
  // Waits for the loading to end; it touches Qt, so the application object
  // must outlive it.
  void Finish();

 private:
  std::promise<bool> application_made_;
  std::future<void> fonts_read_;
  std::thread loader_;
  bool is_told_ = false;  // whether the application's fate has been told
};

}  // namespace toolkit
