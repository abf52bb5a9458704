#include "coord_finder/map_view/pictures.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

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

namespace {

// Qt's own readers keep to the allocation limit, at four bytes a pixel
// whatever the format, but a reader plugged in from elsewhere need not, and
// the copy made for drawing takes four bytes a pixel.
bool IsTooLarge(const QImage& picture) {
  return std::int64_t{picture.width()} * picture.height() * 4 >
         kPictureByteLimit;
}

// Scaled drawing would otherwise convert the whole picture on every paint.
void ConvertForDrawing(QImage& picture) {
  picture.convertTo(picture.hasAlphaChannel()
                        ? QImage::Format_ARGB32_Premultiplied
                        : QImage::Format_RGB32);
}

// A device that notes when its reader asks for bytes past its end: a
// decoder that has what it needs stops at the picture's own end, one whose
// file is cut off asks on, and Qt's readers then fill the rest with grey
// and call the read a success.
class EndWatch : public QIODevice {
 public:
  explicit EndWatch(QIODevice& inner) : inner_(inner) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }

  bool asked_past_end() const { return asked_past_end_; }
  void Forget() { asked_past_end_ = false; }

  bool isSequential() const override { return inner_.isSequential(); }
  qint64 size() const override { return inner_.size(); }
  bool seek(qint64 position) override {
    return QIODevice::seek(position) && inner_.seek(position);
  }

 protected:
  qint64 readData(char* data, qint64 size) override {
    const qint64 read = inner_.read(data, size);
    if (size > 0 && read == 0) asked_past_end_ = true;
    return read;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QIODevice& inner_;
  bool asked_past_end_ = false;
};

// Qt's BMP reader stops quietly where the file does, with the rest of the
// picture blank; the header says how long the file is meant to be.
bool IsBmpCutOff(QIODevice& device) {
  if (device.isSequential()) return false;
  const QByteArray head = device.peek(6);
  if (head.size() < 6 || !head.startsWith("BM")) return false;
  const quint32 declared = qFromLittleEndian<quint32>(head.constData() + 2);
  return declared > 0 && declared > device.size();
}

}  // namespace

QImage LoadPicture(const QString& path) {
  QImageReader reader(path);
  reader.setAllocationLimit(static_cast<int>(kPictureByteLimit >> 20));
  QImage picture;
  if (!reader.read(&picture)) return {};
  if (IsTooLarge(picture)) return {};
  ConvertForDrawing(picture);
  return picture;
}

WholePicture ReadWholePicture(QIODevice& device) {
  const bool is_bmp_cut_off = IsBmpCutOff(device);
  EndWatch watch(device);
  QImageReader reader(&watch);
  reader.setAllocationLimit(static_cast<int>(kPictureByteLimit >> 20));
  const auto too_large = [](QSize size) {
    return QStringLiteral(
               "the picture is %1 x %2 pixels, more than the coordinate "
               "finder takes (16384 x 16384)")
        .arg(size.width())
        .arg(size.height());
  };
  // A file in no format known is no picture cut off, however short; and
  // telling the format may look further than a small file reaches.
  if (!reader.canRead()) {
    return {{},
            QStringLiteral("cannot read the picture: ") + reader.errorString()};
  }
  watch.Forget();
  // The header alone tells the size, before anything that large is read.
  const QSize size = reader.size();
  if (size.isValid() &&
      std::int64_t{size.width()} * size.height() * 4 > kPictureByteLimit) {
    return {{}, too_large(size)};
  }
  QImage picture;
  const bool is_read = reader.read(&picture);
  if (watch.asked_past_end() || is_bmp_cut_off) {
    return {{}, QStringLiteral("the file ends before the picture does")};
  }
  if (!is_read) {
    return {{},
            QStringLiteral("cannot read the picture: ") + reader.errorString()};
  }
  if (IsTooLarge(picture)) return {{}, too_large(picture.size())};
  ConvertForDrawing(picture);
  return {picture, {}};
}

WholePicture ReadWholePicture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    return {{}, file.errorString()};
  }
  return ReadWholePicture(file);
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
