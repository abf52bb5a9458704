/*
 * Writes the XML bytes of a saved map view and the two number notations the map view code writes.
 * The shortest text that reads back exactly is used for the view; 17 significant digits are used
 * for world files. MapViewDocument emits a mapview root holding one struct of six text elements in
 * fixed order. Of the six values, only the picture path is rewritten.
 */
#include "coord_finder/map_view/view_document.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamWriter>
#include <charconv>

namespace coord_finder {

QByteArray MapViewDocument(const std::array<QString, 6>& values,
                           const QString& view_path,
                           const QString& picture_path) {
  // Only the position of the six elements counts; these are the names the
  // samples use.
  static const std::array<QString, 6> kNames = {
      QStringLiteral("name"),       QStringLiteral("picture"),
      QStringLiteral("worldwidth"), QStringLiteral("worldheight"),
      QStringLiteral("offsetx"),    QStringLiteral("offsety")};
  // A relative picture path is resolved against the current folder before it is rewritten.
  const QString picture = QFileInfo(picture_path).absoluteFilePath();
  std::array<QString, 6> written = values;
  // A view on standard output may be saved anywhere: only the full path
  // leads to the picture from every folder.
  written[1] =
      picture_path.isEmpty() ? QString()
      : view_path == QLatin1String("-")
          ? QDir::cleanPath(picture)
          : QFileInfo(view_path).absoluteDir().relativeFilePath(picture);

  QByteArray document;
  QXmlStreamWriter xml(&document);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("mapview"));
  xml.writeStartElement(QStringLiteral("struct"));
  for (std::size_t i = 0; i < written.size(); ++i) {
    xml.writeTextElement(kNames[i], written[i]);
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return document;
}

QString MapViewNumberText(double value) {
  std::array<char, 32> digits{};
  // With no format given, to_chars writes the shortest text that parses back to the same double;
  // 32 chars hold any double's output.
  const auto written =
      std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return QString::fromLatin1(digits.data(), written.ptr - digits.data());
}

QString FullDigitsText(double value) {
  std::array<char, 32> digits{};
  // General format with precision 17 writes like "%.17g" and drops trailing zeros, so 3.90625
  // stays "3.90625".
  const auto written =
      std::to_chars(digits.data(), digits.data() + digits.size(), value,
                    std::chars_format::general, 17);
  return QString::fromLatin1(digits.data(), written.ptr - digits.data());
}

}  // namespace coord_finder
