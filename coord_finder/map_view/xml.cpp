#include "coord_finder/map_view/xml.h"

#include <QDomDocument>
#include <QDomNode>
#include <QFile>
#include <QXmlStreamReader>
#include <optional>
#include <utility>

#include "toolkit/core/conversions.h"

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

}  // namespace

std::optional<std::array<QString, 6>> ReadSixValues(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;

  // The stream reader never fetches anything from outside the file: external
  // entities stay unresolved references, whose text is empty.
  QXmlStreamReader reader(&file);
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

bool HasUsableNumbers(const MapView& view) {
  for (const QString* text :
       {&view.WorldWidth, &view.WorldHeight, &view.OffsetX, &view.OffsetY}) {
    if (!toolkit::IsNumeric(*text)) return false;
  }
  return toolkit::TextToDouble(view.WorldWidth) != 0 &&
         toolkit::TextToDouble(view.WorldHeight) != 0;
}

bool ReadMapView(const QString& path, MapView& view,
                 toolkit::Dialogs& dialogs) {
  std::optional<std::array<QString, 6>> values;
  try {
    values = ReadSixValues(path);
  } catch (...) {
    values.reset();
  }
  std::optional<MapView> read;
  if (values) {
    read = MapView{(*values)[0], (*values)[1], (*values)[2],
                   (*values)[3], (*values)[4], (*values)[5]};
  }
  // A refused file leaves the record as it was: until the program has ended,
  // a readout may still use it.
  if (!read || !HasUsableNumbers(*read)) {
    dialogs.MsgBox("Error Loading DataBase File");
    dialogs.End();
    return false;
  }
  view = std::move(*read);
  return true;
}

}  // namespace coord_finder
