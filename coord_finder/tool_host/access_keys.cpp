#include "coord_finder/tool_host/access_keys.h"

namespace coord_finder {

QString WithoutAccessKey(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // "&&" shows one "&"; a lone "&" marks the next letter.
    if (caption[i] == QLatin1Char('&') && ++i == caption.size()) break;
    shown += caption[i];
  }
  return shown;
}

}  // namespace coord_finder
