#include "ArgumentText.h"

#include <QList>
#include <QStringDecoder>
#include <cstdint>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr std::string_view Ellipsis = "\u2026";

bool IsControl(char32_t CodePoint) {
  return CodePoint < 0x20 || (CodePoint >= 0x7F && CodePoint < 0xA0);
}

void AppendEscape(std::string& Shown, std::uint8_t Code) {
  Shown += "\\x";
  Shown.push_back(HexDigits[Code / 16]);
  Shown.push_back(HexDigits[Code % 16]);
}

// Calls Show for each character until it has shown MaxQuotedCharacters of them.
template <typename TCharacters, typename TShow>
void ShowCharacters(std::string& Shown, const TCharacters& Characters, TShow Show) {
  std::size_t Count = 0;
  for (const auto Character : Characters) {
    if (Count++ == MaxQuotedCharacters) {
      Shown += Ellipsis;
      return;
    }
    Show(Character);
  }
}

}  // namespace

std::optional<QString> DecodeUtf8(std::string_view Bytes) {
  // Stateless: a sequence cut off at the end is an error, not something to wait for.
  QStringDecoder Decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString Text = Decoder.decode(QByteArrayView(Bytes.data(), static_cast<qsizetype>(Bytes.size())));
  if (Decoder.hasError()) return std::nullopt;
  return Text;
}

std::string Quoted(std::string_view Bytes) {
  std::string Shown = "\"";
  if (const std::optional<QString> Text = DecodeUtf8(Bytes)) {
    ShowCharacters(Shown, Text->toUcs4(), [&Shown](char32_t CodePoint) {
      if (IsControl(CodePoint)) {
        AppendEscape(Shown, static_cast<std::uint8_t>(CodePoint));
      } else {
        Shown += QString::fromUcs4(&CodePoint, 1).toStdString();
      }
    });
  } else {
    ShowCharacters(Shown, Bytes, [&Shown](char Byte) {
      const auto Code = static_cast<std::uint8_t>(Byte);
      if (Code >= 0x80 || IsControl(Code)) {
        AppendEscape(Shown, Code);
      } else {
        Shown.push_back(Byte);
      }
    });
  }
  Shown += '"';
  return Shown;
}
