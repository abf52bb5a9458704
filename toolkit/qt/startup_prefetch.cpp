#include "toolkit/qt/startup_prefetch.h"

#include <QImageReader>
#include <QString>
#include <utility>

#ifdef MAPTOOLS_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "toolkit/qt/app_icon.h"

namespace toolkit {

StartupPrefetch::StartupPrefetch(Plugins plugins) {
  std::promise<void> fonts_read;
  fonts_read_ = fonts_read.get_future();
  loader_ = std::thread(
      [plugins, fonts_read = std::move(fonts_read),
       application_made = application_made_.get_future()]() mutable {
#ifdef MAPTOOLS_HAVE_FONTCONFIG
        FcInit();
#endif
        fonts_read.set_value();
        // Qt's plugin paths are settled only once the application object is
        // made; an application that never comes leaves them unloaded.
        if (application_made.get() && plugins == Plugins::kWindowIcon) {
          QImageReader(QString::fromLatin1(kAppIconFile)).canRead();
        }
      });
}

void StartupPrefetch::ApplicationMade() {
  is_told_ = true;
  application_made_.set_value(true);
  fonts_read_.wait();
}

void StartupPrefetch::Finish() {
  if (!loader_.joinable()) return;
  if (!is_told_) application_made_.set_value(false);
  is_told_ = true;
  loader_.join();
}

}  // namespace toolkit
