#include "coord_finder/map_view/xml.h"

#include <QBuffer>
#include <QByteArray>
#include <QDomDocument>
#include <QDomNode>
#include <QXmlStreamReader>
#include <optional>
#include <utility>

#include "coord_finder/map_view/numbers.h"

namespace coord_finder {
namespace {

constexpr int kValueCount = 6;

// Text content as a DOM reports it: an element's text is that of all its
// descendant text; any other node's is its own value.
QString TextOf(const QDomNode& node) {
  if (node.isElement()) return node.toElement().text().trimmed();
  return node.nodeValue().trimmed();
}

QDomElement FirstStruct(const QDomDocument& document) {
  const QDomElement root = document.documentElement();
  if (root.isNull() || root.tagName() != QLatin1String("mapview")) return {};
  return root.firstChildElement(QStringLiteral("struct"));
}

// The map view file's bytes into `bytes`; false when it is refused.
bool ReadViewBytes(const QString& path, QByteArray& bytes) {
  const toolkit::FileContents contents = ReadMapViewFile(path);
  if (!contents.ok()) return false;
  bytes = contents.View().toByteArray();
  return true;
}

}  // namespace

std::optional<std::array<QString, 6>> ReadSixValues(QIODevice& device) {
  if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }

  // The stream reader never fetches anything from outside the file: external
  // entities stay unresolved references, whose text is empty.
  QXmlStreamReader reader(&device);
  QDomDocument document;
  if (!document.setContent(&reader, false)) return std::nullopt;

  const QDomElement first_struct = FirstStruct(document);
  if (first_struct.isNull()) return std::nullopt;

  // Blank text between elements is dropped by the parser, so every child
  // left (element, comment, non-blank text) takes a position.
  const QDomNodeList children = first_struct.childNodes();
  if (children.size() < kValueCount) return std::nullopt;
  std::array<QString, kValueCount> values;
  for (int i = 0; i < kValueCount; ++i) values[i] = TextOf(children.item(i));
  return values;
}

toolkit::FileContents ReadMapViewFile(const QString& path) {
  return toolkit::ReadSmallFile(path, kMapViewReadLimit);
}

std::optional<std::array<QString, 6>> ReadSixValues(const QString& path) {
  QByteArray bytes;
  if (!ReadViewBytes(path, bytes)) return std::nullopt;
  QBuffer buffer(&bytes);
  return ReadSixValues(buffer);
}

bool HasUsableNumbers(const MapView& view, const QLocale& locale) {
  for (const QString* text : {&view.OffsetX, &view.OffsetY}) {
    if (!ReadMapViewNumber(*text, locale)) return false;
  }
  for (const QString* span : {&view.WorldWidth, &view.WorldHeight}) {
    const std::optional<double> value = ReadMapViewNumber(*span, locale);
    if (!value || *value == 0) return false;
  }
  return true;
}

std::optional<MapView> ParseMapView(QIODevice& device, const QLocale& locale) {
  const std::optional<std::array<QString, 6>> values = ReadSixValues(device);
  if (!values) return std::nullopt;
  MapView view{(*values)[0], (*values)[1], (*values)[2],
               (*values)[3], (*values)[4], (*values)[5]};
  if (!HasUsableNumbers(view, locale)) return std::nullopt;
  return view;
}

bool ReadMapView(const QString& path, MapView& view, toolkit::Dialogs& dialogs,
                 QByteArray* bytes) {
  std::optional<MapView> read;
  QByteArray parsed;
  try {
    if (ReadViewBytes(path, parsed)) {
      QBuffer buffer(&parsed);
      read = ParseMapView(buffer);
    }
  } catch (...) {
    read.reset();
  }
  // A refused file leaves the record as it was: until the program has ended,
  // a readout may still use it.
  if (!read) {
    dialogs.MsgBox(kMapViewFailed);
    dialogs.End();
    return false;
  }
  view = std::move(*read);
  if (bytes != nullptr) *bytes = std::move(parsed);
  return true;
}

}  // namespace coord_finder
