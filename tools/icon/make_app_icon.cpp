// Draws the programs' icon.
// Usage: make_app_icon <output.ico>     the 32-pixel .ico compiled in
//        make_app_icon --theme <dir>    <dir>/app_icon_<side>.png for every
//                                       size of the desktop's icon theme

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstring>

#include "tools/icon/ico_writer.h"
#include "tools/icon/icon_painter.h"
#include "tools/tool_usage.h"

namespace {

int WriteIco(const char* path) {
  const QByteArray bytes = icon::EncodeIco24(icon::DrawAppIcon());
  QFile file(QString::fromLocal8Bit(path));
  // Truncate keeps a longer old file from leaving bytes at the end. A short write counts as a
  // failure, just like a failed open.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  return 0;
}

int WriteThemePngs(const char* dir) {
  const QDir folder(QString::fromLocal8Bit(dir));
  // Each theme size is drawn afresh. The first file that fails stops the loop and returns 1, and
  // files already written stay.
  for (const int side : icon::kThemeSides) {
    const QString path =
        folder.filePath(QStringLiteral("app_icon_%1.png").arg(side));
    if (!icon::DrawAppIcon(side).save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const tools::ToolUsage usage = {"make_app_icon",
                                  "<output.ico> | --theme <dir>"};
  // The mode is read before the usage check, so IsUsageError is given 2 for --theme <dir> and 1
  // for a plain path.
  const bool is_theme = argc > 1 && std::strcmp(argv[1], "--theme") == 0;
  if (tools::IsUsageError(usage, argc, argv, is_theme ? 2 : 1)) {
    return tools::kExitUsage;
  }
  // argv[2] is read only in theme mode, after the usage check has accepted that count.
  return is_theme ? WriteThemePngs(argv[2]) : WriteIco(argv[1]);
}
