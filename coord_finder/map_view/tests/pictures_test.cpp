/*
 * Tests how a map view's picture is found, read and sized. FolderOf splits a path, and LoadMapPic
 * finds the picture a MapView names from its view file's folder, reads it, and sets the main and
 * temp picture controls and the readout mode. LoadMapPicTest writes pictures into a temporary
 * folder and loads them as though the view were isle.mvf there. Each refusal is checked as the one
 * error message the scripted dialogs record. Huge pictures stay cheap to make: WriteBlackPng
 * streams a deflated PNG, and the oversize format claims any size while holding no pixel data.
 */
#include "coord_finder/map_view/pictures.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtPlugin>
#include <cstdint>
#include <vector>

#include "toolkit/testing/scripted_dialogs.h"

// The "oversize" picture format of oversize_format.cpp.
Q_IMPORT_PLUGIN(OversizePlugin)

namespace coord_finder {
namespace {

// FolderOf keeps the text up to and including the last "/". A backslash is no separator here, so a
// path with only backslashes gives "", and a path without any "/" does too.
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

// PNG chunk layout: a four-byte big-endian length of the data alone, then type and data, then a
// CRC-32 over type and data only. That is why chunk holds type plus data before the CRC is taken
// from it.
void PutChunk(QFile& file, const char* type, const QByteArray& data) {
  QByteArray chunk(type, 4);
  chunk.append(data);
  // Highest byte first; each cast keeps the low eight bits of its shift, so 16384 (0x4000) becomes
  // 00 00 40 00.
  const auto big_endian = [](std::uint32_t value) {
    const char bytes[] = {
        static_cast<char>(value >> 24), static_cast<char>(value >> 16),
        static_cast<char>(value >> 8), static_cast<char>(value)};
    return QByteArray(bytes, 4);
  };
  file.write(big_endian(static_cast<std::uint32_t>(data.size())));
  file.write(chunk);
  file.write(big_endian(static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(chunk.constData()),
            static_cast<uInt>(chunk.size())))));
}

// A black RGB picture written as PNG a row at a time, so that a picture far
// larger than what writing it takes stays a small file.
void WriteBlackPng(const QString& path, int width, int height) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The eight-byte PNG signature, which must come before the first chunk.
  file.write("\x89PNG\r\n\x1a\n", 8);
  // The 13 bytes of IHDR: width and height big-endian, then bit depth and colour type, then
  // compression, filter and interlace methods, all 0.
  const char header[] = {static_cast<char>(width >> 24),
                         static_cast<char>(width >> 16),
                         static_cast<char>(width >> 8),
                         static_cast<char>(width),
                         static_cast<char>(height >> 24),
                         static_cast<char>(height >> 16),
                         static_cast<char>(height >> 8),
                         static_cast<char>(height),
                         8,  // bits a sample
                         2,  // RGB
                         0,
                         0,
                         0};
  PutChunk(file, "IHDR", QByteArray(header, sizeof header));

  // Each row: filter byte 0, then the pixels, all zero.
  std::vector<Bytef> row(1 + std::size_t{3} * width, 0);
  // 64 KiB of scratch space; deflate fills it, and what it filled is copied into compressed on
  // each pass.
  std::vector<Bytef> out(1 << 16);
  QByteArray compressed;
  // Zeroed, so zalloc, zfree and opaque are null and zlib uses its own allocator.
  z_stream stream{};
  // Runs of zeros: the run-length strategy is quick and compresses them
  // about a thousand to one.
  ASSERT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 9, Z_RLE),
            Z_OK);
  // One pass more than there are rows: the last feeds no input and asks Z_FINISH to flush the
  // stream's end.
  for (int y = 0; y <= height; ++y) {
    const bool is_last = y == height;
    stream.next_in = row.data();
    // The same all-zero row is fed for every row, since every row of a black picture is alike.
    stream.avail_in = is_last ? 0 : static_cast<uInt>(row.size());
    // A full output buffer may mean deflate holds more, so it is called again on the same input
    // until it leaves room over.
    do {
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      deflate(&stream, is_last ? Z_FINISH : Z_NO_FLUSH);
      compressed.append(reinterpret_cast<const char*>(out.data()),
                        static_cast<qsizetype>(out.size() - stream.avail_out));
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  // All of it goes into one IDAT. At 16384 x 16384 each row is 1 + 3 x 16384 = 49153 bytes, some
  // 805 MB unpacked, which shrinks to under a megabyte at the rate noted above.
  PutChunk(file, "IDAT", compressed);
  PutChunk(file, "IEND", QByteArray());
}

class LoadMapPicTest : public ::testing::Test {
 protected:
  // The controls start at sizes unlike any a load should give, so each check shows LoadMapPic
  // wrote the value.
  void SetUp() override {
    main_pic_.Stretch = true;
    main_pic_.Width = 4335;
    main_pic_.Height = 4695;
    temp_pic_.Left = 4320;
    temp_pic_.Width = 375;
    temp_pic_.Height = 375;
  }

  // Makes any subfolder first; Qt picks the format from the suffix. EXPECT rather than ASSERT, so
  // a failed save still lets the test go on and fail at its load.
  QString SavePicture(const QString& name, int width, int height) {
    const QString path = dir_.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    EXPECT_TRUE(image.save(path));
    return path;
  }

  // For files whose bytes are no valid picture.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // isle.mvf is never written: the picture is looked up from its folder.
  bool Load(const QString& pic_file) {
    MapView view;
    view.PicFile = pic_file;
    return LoadMapPic(dir_.filePath("isle.mvf"), view, main_pic_, temp_pic_,
                      FitWidth, readout_mode_, dialogs_);
  }

  // Exactly one message, titled as the dialogs were made, with the whole script used up.
  void ExpectRefused() {
    EXPECT_EQ(dialogs_.messages(),
              std::vector<std::string>{"Error Loading File In DataBase File"});
    EXPECT_EQ(dialogs_.calls.at(0).title, "Ostravel");
    EXPECT_TRUE(dialogs_.ended());
  }

  QTemporaryDir dir_;
  PictureControl main_pic_;
  PictureControl temp_pic_;
  // Starts frozen, so a good load is seen to set it live and a refused one to leave it.
  int readout_mode_ = kReadoutFrozen;
  toolkit::ScriptedDialogs dialogs_{"Ostravel"};
};

// A 1600 x 1200 picture at width 7000 gets height 7000 x 1200 / 1600 = 5250. The temp control gets
// 24000 x 18000, fifteen times the picture, and Left and Top go from -500 and 80 to 0.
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

// 30 x 90 gives 7000 x 21000: the height follows the proportions with no cap.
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

// 16384 x 16384 x 4 bytes = 1,073,741,824, which still loads.
TEST_F(LoadMapPicTest, PictureOf16384By16384PixelsLoads) {
  // Four bytes a pixel once read: exactly the limit.
  WriteBlackPng(dir_.filePath("big.png"), 16384, 16384);
  ASSERT_TRUE(Load("big.png"));
  EXPECT_EQ(main_pic_.Picture.size(), QSize(16384, 16384));
  EXPECT_EQ(main_pic_.Width, 7000);
  EXPECT_EQ(main_pic_.Height, 7000);
}

// 16385 x 16384 x 4 is 65,536 bytes past the size that loads.
TEST_F(LoadMapPicTest, PictureOverTheLimitOnceDrawnIsRefused) {
  // One bit a pixel on disk, four once drawn: a row or a column more than
  // 16384 x 16384 is over the limit. Qt's own readers count four bytes a
  // pixel and refuse these before they make them.
  for (const QSize size : {QSize(16385, 16384), QSize(16384, 16385)}) {
    QImage mono(size, QImage::Format_Mono);
    mono.fill(0);
    ASSERT_TRUE(mono.save(dir_.filePath("mono.png")));
    // Drops the test's own copy before the load makes another.
    mono = QImage();
    // A new dialogs object each time, so each size's messages are checked alone.
    toolkit::ScriptedDialogs dialogs("Ostravel");
    MapView view;
    view.PicFile = "mono.png";
    EXPECT_FALSE(LoadMapPic(dir_.filePath("isle.mvf"), view, main_pic_,
                            temp_pic_, FitWidth, readout_mode_, dialogs))
        << size.width() << " x " << size.height();
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"Error Loading File In DataBase File"});
  }
}

// The 300 x 200 case shows the plugin loads at all, so the two refusals come from size alone.
TEST_F(LoadMapPicTest, PictureOverTheLimitFromAReaderThatIgnoresItIsRefused) {
  // A reader from outside Qt may make a picture of any size it is asked
  // for; the loader's own check stops it before it is drawn.
  struct Case {
    QSize size;
    bool is_loaded;
  };
  const Case cases[] = {
      {QSize(300, 200), true},
      {QSize(16385, 16384), false},
      {QSize(16384, 16385), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.size.width() << " x " << c.size.height());
    Write("map.oversize", QByteArray("OVERSIZE ") +
                              QByteArray::number(c.size.width()) + " " +
                              QByteArray::number(c.size.height()));
    toolkit::ScriptedDialogs dialogs("Ostravel");
    MapView view;
    view.PicFile = "map.oversize";
    // Cleared, so a loaded case's size check sees only this case's picture.
    main_pic_.Picture = QImage();
    EXPECT_EQ(LoadMapPic(dir_.filePath("isle.mvf"), view, main_pic_, temp_pic_,
                         FitWidth, readout_mode_, dialogs),
              c.is_loaded);
    if (c.is_loaded) {
      EXPECT_EQ(main_pic_.Picture.size(), c.size);
      EXPECT_TRUE(dialogs.calls.empty());
    } else {
      EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kPictureFailed});
    }
  }
}

// The three names point at two files, both saved at 40 x 30, and each load must find its file.
TEST_F(LoadMapPicTest, BackslashesInThePictureNameAreFolders) {
  // As a map view written on Windows names its picture.
  SavePicture("pics/deep/isle.png", 40, 30);
  SavePicture("pics/isle.png", 40, 30);
  for (const char* name :
       {"pics\\isle.png", "pics\\deep\\isle.png", "pics/deep\\isle.png"}) {
    main_pic_.Picture = QImage();
    EXPECT_TRUE(Load(name)) << name;
    EXPECT_EQ(main_pic_.Picture.size(), QSize(40, 30)) << name;
  }
  EXPECT_TRUE(dialogs_.calls.empty());
}

// A view that can be saved anywhere names its picture by the full path.
TEST_F(LoadMapPicTest, AFullPathNeedsNoFolder) {
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  const QString picture = elsewhere.filePath("isle.png");
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  ASSERT_TRUE(image.save(picture));
  // A picture named by its full path comes back unchanged, whatever folder the view is in.
  EXPECT_EQ(PicturePath("/maps/isle.mvf", picture), picture);
  EXPECT_TRUE(Load(picture));
  EXPECT_EQ(main_pic_.Picture.size(), QSize(40, 30));
  EXPECT_TRUE(dialogs_.calls.empty());
}

}  // namespace
}  // namespace coord_finder
