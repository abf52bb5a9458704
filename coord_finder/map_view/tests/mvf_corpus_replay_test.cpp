// Replays every file of the map view fuzz corpus, so that an input that once
// broke the reader stays a test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <optional>

#include "coord_finder/map_view/numbers.h"
#include "coord_finder/map_view/xml.h"

namespace coord_finder {
namespace {

TEST(MvfCorpusReplayTest, EveryInputIsRefusedOrGivesUsableNumbers) {
  const QDir dir(QStringLiteral(MVF_CORPUS_DIR));
  const QStringList names = dir.entryList(QDir::Files);
  EXPECT_FALSE(names.isEmpty()) << "no corpus in " << MVF_CORPUS_DIR;
  for (const QString& name : names) {
    for (const QLocale& locale :
         {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
      QFile file(dir.filePath(name));
      const std::optional<MapView> view = ParseMapView(file, locale);
      if (!view) continue;
      EXPECT_NE(MapViewNumber(view->WorldWidth, locale), 0)
          << name.toStdString();
      EXPECT_NE(MapViewNumber(view->WorldHeight, locale), 0)
          << name.toStdString();
      EXPECT_NO_THROW(MapViewNumber(view->OffsetX, locale));
      EXPECT_NO_THROW(MapViewNumber(view->OffsetY, locale));
    }
  }
}

}  // namespace
}  // namespace coord_finder
