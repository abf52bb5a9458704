#pragma once

#include <future>
#include <thread>

namespace toolkit {

// Loads ahead, on a thread of its own, what a window's first paint needs
// from the system and what otherwise makes most of a start: the font
// configuration (fontconfig, where Qt uses it), read while the application
// object is being made, and then, where asked, the one image-format plugin
// that reads the window's icon (no kind Qt reads by itself), loaded while
// the window makes its controls. Only that one: each plugin brings its own
// libraries, and loading every one costs more processor time than the
// whole window's first paint. Make one before the QApplication, call
// ApplicationMade() right after it, before the first widget, and Finish()
// before the application object goes. Qt then finds both loaded, instead of
// doing the same work on the window's thread.
class StartupPrefetch {
 public:
  enum class Plugins { kNone, kWindowIcon };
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
