#include "coord_finder/map_view/pictures.h"

#include <QDir>
#include <QImageReader>

namespace coord_finder {

QString FolderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : path.left(slash + 1);
}

QString PicturePath(const QString& map_view_path, const QString& pic_file) {
  QString name = pic_file;
  // Qt takes "/" on every platform, and a backslash too where that is the
  // separator.
  if (QDir::separator() != QLatin1Char('\\')) {
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  }
  // A full path needs no folder; one before it would lead nowhere.
  if (QDir::isAbsolutePath(name)) return name;
  return FolderOf(map_view_path) + name;
}

QImage LoadPicture(const QString& path) {
  QImageReader reader(path);
  reader.setAllocationLimit(static_cast<int>(kPictureByteLimit >> 20));
  QImage picture;
  if (!reader.read(&picture)) return {};
  // Qt's own readers keep to the allocation limit, at four bytes a pixel
  // whatever the format, but a reader plugged in from elsewhere need not,
  // and the copy made for drawing below takes four bytes a pixel.
  const std::int64_t bytes =
      std::int64_t{picture.width()} * picture.height() * 4;
  if (bytes > kPictureByteLimit) return {};
  // Scaled drawing would otherwise convert the whole picture on every paint.
  picture.convertTo(picture.hasAlphaChannel()
                        ? QImage::Format_ARGB32_Premultiplied
                        : QImage::Format_RGB32);
  return picture;
}

void SizeFromMeasure(PictureControl& pic, const PictureControl& measure,
                     float width) {
  const float ratio = measure.Height / measure.Width;
  pic.Picture = measure.Picture;
  pic.Width = width;
  pic.Height = ratio * width;
  pic.Top = 0;
  pic.Left = 0;
}

bool LoadMapPic(const QString& map_view_path, const MapView& view,
                PictureControl& main_pic, PictureControl& temp_pic, float width,
                int& readout_mode, toolkit::Dialogs& dialogs) {
  temp_pic.Visible = false;
  temp_pic.Stretch = false;
  QImage picture;
  try {
    picture = LoadPicture(PicturePath(map_view_path, view.PicFile));
  } catch (...) {
    picture = QImage();
  }
  if (picture.isNull()) {
    dialogs.MsgBox(kPictureFailed);
    dialogs.End();
    return false;
  }
  temp_pic.SetPicture(picture);
  SizeFromMeasure(main_pic, temp_pic, width);
  readout_mode = kReadoutLive;
  return true;
}

}  // namespace coord_finder
