// Replays every file of the map view fuzz corpus, so that an input that once
// broke the reader stays a test, and pins which of them load: a reader that
// refused everything would pass a test that only looks at what loads.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <array>
#include <optional>

#include "coord_finder/map_view/numbers.h"
#include "coord_finder/map_view/xml.h"

namespace coord_finder {
namespace {

// WorldWidth, WorldHeight, OffsetX, OffsetY.
using Numbers = std::array<double, 4>;

struct Input {
  const char* name;
  // What it loads as where "." is the decimal point, and where "," is;
  // empty where it is refused.
  std::optional<Numbers> in_c;
  std::optional<Numbers> in_german;
};

const std::optional<Numbers> kRefused;

// Every file of the corpus has a row; a new file needs one.
const Input kInputs[] = {
    {"bom.mvf", kRefused, kRefused},  // no values
    // Numbers with a decimal comma load only where that is the custom.
    {"comma_and_point.mvf", kRefused, Numbers{2000.5, -1500.25, 1, 2500}},
    // The comment takes the first place, so the picture name is a number.
    {"comment_first.mvf", kRefused, kRefused},
    {"entities.mvf", kRefused, kRefused},  // world height "lead30"
    {"five_children.mvf", kRefused, kRefused},
    {"isle.mvf", Numbers{4000, 3000, 2000, 1500},
     Numbers{4000, 3000, 2000, 1500}},
    {"odd_numbers.mvf", kRefused, kRefused},  // text first, then "x"
    // The first struct, its first six children.
    {"two_structs.mvf", Numbers{3, 4, 5, 6}, Numbers{3, 4, 5, 6}},
    {"zero_span.mvf", kRefused, kRefused},
};

std::optional<Numbers> Load(const QString& path, const QLocale& locale) {
  QFile file(path);
  const std::optional<MapView> view = ParseMapView(file, locale);
  if (!view) return std::nullopt;
  return Numbers{MapViewNumber(view->WorldWidth, locale),
                 MapViewNumber(view->WorldHeight, locale),
                 MapViewNumber(view->OffsetX, locale),
                 MapViewNumber(view->OffsetY, locale)};
}

TEST(MvfCorpusReplayTest, EachInputLoadsOrIsRefusedAsPinned) {
  const QDir dir(QStringLiteral(MVF_CORPUS_DIR));
  QStringList names = dir.entryList(QDir::Files);
  for (const Input& input : kInputs) {
    SCOPED_TRACE(input.name);
    EXPECT_TRUE(names.removeOne(QString::fromUtf8(input.name)))
        << "not in " << MVF_CORPUS_DIR;
    const QString path = dir.filePath(QString::fromUtf8(input.name));
    EXPECT_EQ(Load(path, QLocale::c()), input.in_c) << "C";
    EXPECT_EQ(Load(path, QLocale(QLocale::German, QLocale::Germany)),
              input.in_german)
        << "German";
  }
  EXPECT_TRUE(names.isEmpty())
      << "corpus files without a row here: "
      << names.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace coord_finder
