#include "SvgScreen.h"

#include <QStringView>
#include <QXmlStreamReader>

#include "ShownText.h"

namespace {

// A gzip stream's first two bytes: the renderer inflates such data before parsing it, so
// neither the byte limit nor this screen would see what it draws.
constexpr char GzipMagic[] = "\x1F\x8B";

// The part of a qualified name after its prefix: the renderer reads names with their
// prefixes as written ("xlink:href"), and a prefix may be any.
QStringView LocalName(QStringView Name) {
  const qsizetype Colon = Name.lastIndexOf(u':');
  return Colon < 0 ? Name : Name.mid(Colon + 1);
}

// Whether Text has a url() that names anything but an element of the same file: CSS
// allows spaces and a quote between the parenthesis and the address.
bool HasOutsideUrl(QStringView Text) {
  for (qsizetype At = Text.indexOf(u"url(", 0, Qt::CaseInsensitive); At >= 0;
       At = Text.indexOf(u"url(", At + 1, Qt::CaseInsensitive)) {
    qsizetype Address = At + 4;
    while (Address < Text.size() &&
           (Text[Address].isSpace() || Text[Address] == u'"' || Text[Address] == u'\'')) {
      ++Address;
    }
    if (Address >= Text.size() || Text[Address] != u'#') return true;
  }
  return false;
}

std::optional<std::string> ElementRefusal(const QXmlStreamReader& Reader) {
  if (LocalName(Reader.name()).compare(u"image", Qt::CaseInsensitive) == 0) {
    return "an SVG with an <image> element, which draws another file";
  }
  for (const QXmlStreamAttribute& Attribute : Reader.attributes()) {
    const QStringView Value = Attribute.value();
    if (LocalName(Attribute.name()).compare(u"href", Qt::CaseInsensitive) == 0 &&
        !Value.trimmed().startsWith(u'#')) {
      return "an SVG that refers to another file or resource (an href not starting with #)";
    }
    if (HasOutsideUrl(Value)) {
      return "an SVG that refers to another file or resource (a url() not starting with #)";
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SvgRefusal(const QByteArray& Bytes) {
  if (static_cast<std::size_t>(Bytes.size()) > MaxSvgBytes) {
    return "an SVG of more than " + std::to_string(MaxSvgBytes) + " bytes";
  }
  if (Bytes.startsWith(GzipMagic)) return std::string("a compressed SVG");
  QXmlStreamReader Reader(Bytes);
  // As the renderer reads it: names with their prefixes, none of them resolved.
  Reader.setNamespaceProcessing(false);
  int Elements = 0;
  int InStyle = 0;
  while (!Reader.atEnd()) {
    switch (Reader.readNext()) {
      case QXmlStreamReader::DTD:
        return std::string(
            "an SVG with a document type declaration (<!DOCTYPE>), whose entities "
            "may name other files");
      case QXmlStreamReader::ProcessingInstruction:
        return std::string(
            "an SVG with a processing instruction (<?...?>), which may name a "
            "style sheet in another file");
      case QXmlStreamReader::StartElement: {
        if (++Elements > MaxSvgElements) {
          return "an SVG of more than " + std::to_string(MaxSvgElements) + " elements";
        }
        if (LocalName(Reader.name()).compare(u"style", Qt::CaseInsensitive) == 0) ++InStyle;
        if (auto Refusal = ElementRefusal(Reader)) return Refusal;
        break;
      }
      case QXmlStreamReader::EndElement:
        if (LocalName(Reader.name()).compare(u"style", Qt::CaseInsensitive) == 0) --InStyle;
        break;
      case QXmlStreamReader::Characters:
        // A style sheet's @import names another file, and so may its url().
        if (InStyle > 0 && (Reader.text().contains(u"@import", Qt::CaseInsensitive) ||
                            HasOutsideUrl(Reader.text()))) {
          return std::string("an SVG whose style sheet refers to another file");
        }
        break;
      default:
        break;
    }
  }
  if (Reader.hasError()) {
    return "not well-formed XML: " + ShownText(Reader.errorString().toStdString()) + " at line " +
           std::to_string(Reader.lineNumber());
  }
  return std::nullopt;
}
