// A picture format whose reader makes its picture at whatever size the file
// claims, with no regard to Qt's allocation limit, as a reader from outside
// Qt may. Linked into the tests only. A file reads "OVERSIZE <width>
// <height>" and gives a one-bit picture of that size.
#define QT_STATICPLUGIN

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QList>

namespace coord_finder {
namespace {

constexpr char kMagic[] = "OVERSIZE ";

class OversizeHandler : public QImageIOHandler {
 public:
  bool canRead() const override {
    if (device() == nullptr || !device()->peek(9).startsWith(kMagic)) {
      return false;
    }
    setFormat("oversize");
    return true;
  }

  bool read(QImage* image) override {
    const QList<QByteArray> words = device()->readAll().simplified().split(' ');
    if (words.size() != 3) return false;
    QImage picture(words[1].toInt(), words[2].toInt(), QImage::Format_Mono);
    if (picture.isNull()) return false;
    picture.fill(0);
    *image = std::move(picture);
    return true;
  }
};

}  // namespace

class OversizePlugin : public QImageIOPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE
                    "oversize_format.json")

 public:
  Capabilities capabilities(QIODevice* device,
                            const QByteArray& format) const override {
    if (format == "oversize") return CanRead;
    if (!format.isEmpty() || device == nullptr || !device->isReadable()) {
      return {};
    }
    return device->peek(9).startsWith(kMagic) ? CanRead : Capabilities();
  }

  QImageIOHandler* create(QIODevice* device,
                          const QByteArray& format) const override {
    auto* handler = new OversizeHandler;
    handler->setDevice(device);
    handler->setFormat(format);
    return handler;
  }
};

}  // namespace coord_finder

#include "oversize_format.moc"
