// The SVG screen of the check command: what Qt's renderer would read beyond the bytes it is
// given is refused, and so is a file too large to parse in a moment; mervane's own SVGs
// and references within the file pass.
#include <gtest/gtest.h>

#include <QByteArray>
#include <optional>
#include <string>

#include "SvgScreen.h"

namespace {

const QByteArray Open =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    "width=\"100\" height=\"50\">";
const QByteArray Close = "</svg>";

QByteArray Svg(const QByteArray& Body) { return Open + Body + Close; }

QByteArray Repeated(const QByteArray& Part, int Count) {
  QByteArray Bytes;
  for (int Index = 0; Index < Count; ++Index) Bytes += Part;
  return Bytes;
}

constexpr char OutsideHref[] =
    "an SVG that refers to another file or resource (an href not starting with #)";
constexpr char OutsideUrl[] =
    "an SVG that refers to another file or resource (a url() not starting with #)";
constexpr char ImageElement[] = "an SVG with an <image> element, which draws another file";

TEST(SvgScreen, RefusesWhatReadsOutsideTheBytesOrIsTooLarge) {
  const QByteArray Bar = "<rect x=\"10\" width=\"2\" height=\"50\"/>";
  const QByteArray NamedBar = "<rect id=\"b\" x=\"10\" width=\"2\" height=\"50\"/>";
  // One element fewer than the most, with the root: exactly the limit.
  const QByteArray MostElements = Svg(Repeated(Bar, MaxSvgElements - 1));
  const QByteArray OneTooMany = Svg(Repeated(Bar, MaxSvgElements));
  const QByteArray Comment = "<!--" + QByteArray(static_cast<qsizetype>(MaxSvgBytes), 'x') + "-->";
  const struct {
    const char* Name;
    QByteArray Bytes;
    std::optional<std::string> Refusal;
  } Cases[] = {
      {"bars in groups", Svg("<g fill=\"#000000\">" + Bar + Bar + "</g>"), std::nullopt},
      {"an XML declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + Svg(Bar), std::nullopt},
      {"a use of its own element",
       Svg("<defs>" + NamedBar + "</defs><use xlink:href=\"#b\"/><use href=\" #b\"/>"),
       std::nullopt},
      {"a gradient of its own", Svg("<rect fill=\"url(#g)\" style=\"fill: url( '#g')\"/>"),
       std::nullopt},
      {"a local style sheet", Svg("<style>rect { fill: url(#g) }</style>"), std::nullopt},
      {"the most elements", MostElements, std::nullopt},
      {"an image by a relative name",
       Svg("<image xlink:href=\"ean.png\" width=\"9\" height=\"9\"/>"), ImageElement},
      {"an image with a local href", Svg("<image href=\"#b\"/>"), ImageElement},
      {"an image element with a prefix", Svg("<svg:image/>"), ImageElement},
      {"an image in capitals", Svg("<IMAGE/>"), ImageElement},
      {"a use of another file", Svg("<use xlink:href=\"other.svg#bars\"/>"), OutsideHref},
      {"a plain href to an absolute name", Svg("<a href=\"/etc/passwd\"/>"), OutsideHref},
      {"a data URL", Svg("<use xlink:href=\"data:image/svg+xml;base64,PHN2Zy8+\"/>"), OutsideHref},
      {"a file URL", Svg("<use xlink:href=\"file:///tmp/x.svg#a\"/>"), OutsideHref},
      {"an href of another prefix",
       Svg("<use x:href=\"ean.svg\" xmlns:x=\"http://www.w3.org/1999/xlink\"/>"), OutsideHref},
      {"a fill from another file", Svg("<rect fill=\"url(other.svg#g)\"/>"), OutsideUrl},
      {"a fill URL in quotes", Svg("<rect style=\"fill:URL( 'file:///g.svg#g')\"/>"), OutsideUrl},
      {"an empty url()", Svg("<rect fill=\"url()\"/>"), OutsideUrl},
      {"a url() left open", Svg("<rect fill=\"url(\"/>"), OutsideUrl},
      {"a style sheet importing another", Svg("<style>@import \"other.css\";</style>"),
       "an SVG whose style sheet refers to another file"},
      {"a style sheet with another file's url()",
       Svg("<style><![CDATA[rect { fill: url(other.svg#g) }]]></style>"),
       "an SVG whose style sheet refers to another file"},
      {"a style sheet named by a processing instruction",
       "<?xml-stylesheet type=\"text/css\" href=\"bars.css\"?>" + Svg(Bar),
       "an SVG with a processing instruction (<?...?>), which may name a style sheet in another "
       "file"},
      {"an external entity", "<!DOCTYPE svg [<!ENTITY bars SYSTEM \"bars.xml\">]>" + Svg("&bars;"),
       "an SVG with a document type declaration (<!DOCTYPE>), whose entities may name other files"},
      {"a document type alone", "<!DOCTYPE svg>" + Svg(Bar),
       "an SVG with a document type declaration (<!DOCTYPE>), whose entities may name other files"},
      {"too many elements", OneTooMany,
       "an SVG of more than " + std::to_string(MaxSvgElements) + " elements"},
      {"too many bytes", Svg(Comment),
       "an SVG of more than " + std::to_string(MaxSvgBytes) + " bytes"},
      // The renderer inflates gzip data before it parses it.
      {"compressed", QByteArray("\x1F\x8B\x08\x00", 4) + Svg(Bar), "a compressed SVG"},
      {"not XML", "<svg><g></svg>",
       "not well-formed XML: Opening and ending tag mismatch. at line 1"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(SvgRefusal(Case.Bytes), Case.Refusal);
  }
}

}  // namespace
