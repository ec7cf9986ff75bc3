// Feeds arbitrary bytes to the check command's SVG screen and checks what must hold
// whatever the input:
//   - it ends, and a refusal is a reason on one line;
//   - what it lets through is no larger than MaxSvgBytes and not compressed (the renderer
//     would inflate it unseen);
//   - what it lets through keeps within MaxSvgElements elements, has no document type
//     declaration and no processing instruction, as a second reading counts them;
//   - it gives the same answer twice.
#include <QByteArray>
#include <QXmlStreamReader>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "SvgScreen.h"

namespace {

void Require(bool Condition) {
  if (!Condition) std::abort();
}

void CheckAccepted(const QByteArray& Bytes) {
  Require(static_cast<std::size_t>(Bytes.size()) <= MaxSvgBytes);
  Require(!Bytes.startsWith("\x1F\x8B"));
  QXmlStreamReader Reader(Bytes);
  Reader.setNamespaceProcessing(false);
  int Elements = 0;
  while (!Reader.atEnd()) {
    const QXmlStreamReader::TokenType Token = Reader.readNext();
    Require(Token != QXmlStreamReader::DTD && Token != QXmlStreamReader::ProcessingInstruction);
    if (Token == QXmlStreamReader::StartElement) {
      ++Elements;
      Require(Reader.name().compare(u"image", Qt::CaseInsensitive) != 0);
    }
  }
  Require(!Reader.hasError());
  Require(Elements <= MaxSvgElements);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  const std::optional<std::string> Refusal = SvgRefusal(Bytes);
  if (Refusal) {
    Require(!Refusal->empty());
    Require(Refusal->find('\n') == std::string::npos);
  } else {
    CheckAccepted(Bytes);
  }
  Require(SvgRefusal(Bytes) == Refusal);
  return 0;
}
