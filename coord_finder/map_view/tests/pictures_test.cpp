#include "coord_finder/map_view/pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "toolkit/testing/scripted_dialogs.h"

namespace coord_finder {
namespace {

TEST(FolderOfTest, KeepsEverythingUpToTheLastSlash) {
  struct Case {
    const char* path;
    const char* folder;
  };
  const Case cases[] = {
      {"/maps/isle.mvf", "/maps/"},
      {"a/b/c.mvf", "a/b/"},
      {"isle.mvf", ""},
      {"", ""},
      {"/", "/"},
      {"dir/", "dir/"},
      {"c:\\maps\\isle.mvf", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
  }
}

class LoadMapPicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main_pic_.Stretch = true;
    main_pic_.Width = 4335;
    main_pic_.Height = 4695;
    temp_pic_.Left = 4320;
    temp_pic_.Width = 375;
    temp_pic_.Height = 375;
  }

  QString SavePicture(const QString& name, int width, int height) {
    const QString path = dir_.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    EXPECT_TRUE(image.save(path));
    return path;
  }

  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  bool Load(const QString& pic_file) {
    MapView view;
    view.PicFile = pic_file;
    return LoadMapPic(dir_.filePath("isle.mvf"), view, main_pic_, temp_pic_,
                      FitWidth, readout_mode_, dialogs_);
  }

  void ExpectRefused() {
    EXPECT_EQ(dialogs_.messages(),
              std::vector<std::string>{"Error Loading File In DataBase File"});
    EXPECT_EQ(dialogs_.calls.at(0).title, "Ostravel");
    EXPECT_TRUE(dialogs_.ended());
  }

  QTemporaryDir dir_;
  PictureControl main_pic_;
  PictureControl temp_pic_;
  int readout_mode_ = kReadoutFrozen;
  toolkit::ScriptedDialogs dialogs_{"Ostravel"};
};

TEST_F(LoadMapPicTest, SizesThePictureFitWidthWideAtItsProportions) {
  SavePicture("pics/isle.png", 1600, 1200);
  main_pic_.Left = -500;
  main_pic_.Top = 80;
  ASSERT_TRUE(Load("pics/isle.png"));
  EXPECT_EQ(main_pic_.Left, 0);
  EXPECT_EQ(main_pic_.Top, 0);
  EXPECT_EQ(main_pic_.Width, 7000);
  EXPECT_EQ(main_pic_.Height, 5250);
  EXPECT_EQ(main_pic_.Picture.size(), QSize(1600, 1200));
  EXPECT_FALSE(temp_pic_.Visible);
  EXPECT_EQ(temp_pic_.Width, 24000);
  EXPECT_EQ(temp_pic_.Height, 18000);
  EXPECT_EQ(readout_mode_, kReadoutLive);
  EXPECT_TRUE(dialogs_.calls.empty());
}

TEST_F(LoadMapPicTest, EveryPictureIsFitWidthWide) {
  SavePicture("tall.png", 30, 90);
  ASSERT_TRUE(Load("tall.png"));
  EXPECT_EQ(main_pic_.Width, 7000);
  EXPECT_EQ(main_pic_.Height, 21000);
}

TEST_F(LoadMapPicTest, MissingOrBrokenPictureIsRefused) {
  EXPECT_FALSE(Load("missing.png"));
  ExpectRefused();
  EXPECT_EQ(readout_mode_, kReadoutFrozen);
}

TEST_F(LoadMapPicTest, NonPictureIsRefused) {
  Write("notes.png", "this is no picture");
  EXPECT_FALSE(Load("notes.png"));
  ExpectRefused();
}

TEST_F(LoadMapPicTest, PictureClaimingAnEnormousSizeIsRefused) {
  // A header promising 60000 x 60000 pixels followed by almost no data.
  Write("huge.ppm", QByteArray("P6\n60000 60000\n255\n") + QByteArray(64, 'x'));
  EXPECT_FALSE(Load("huge.ppm"));
  ExpectRefused();
}

TEST_F(LoadMapPicTest, GreyPictureOverTheLimitOnceDrawnIsRefused) {
  // One byte a pixel on disk, four once drawn: 9000 x 9000 is over the limit.
  QByteArray pgm("P5\n9000 9000\n255\n");
  pgm.append(QByteArray(9000 * 9000, '\x40'));
  Write("grey.pgm", pgm);
  EXPECT_FALSE(Load("grey.pgm"));
  ExpectRefused();
}

}  // namespace
}  // namespace coord_finder
