// QR Code and GS1 QR Code: the code text to the data the symbol carries, and the
// symbology's descriptor. The text is UTF-8: within ISO 8859-1 it is carried as those bytes
// (the symbol's default character set), else as its UTF-8 bytes behind ECI 000026. GS1
// element strings in brackets are checked by the AI table and carried after FNC1 in first
// position.
#include <array>
#include <string>

#include "BarLL.h"
#include "GS1.h"
#include "QrCode.h"
#include "Readout.h"
#include "Symbologies.h"

namespace {

// The data's units, at most one beyond what any symbol holds, so that more is seen as such.
struct TUnits {
  std::array<std::uint8_t, qr::MaxDataUnits + 1> Units;
  std::size_t Count = 0;
  void Append(std::uint8_t Unit) {
    if (Count < Units.size()) Units[Count++] = Unit;
  }
};

// The code points of UTF-8 text, Visit(CodePoint) for each; false for text that is not
// well-formed UTF-8 (overlong forms, surrogates and values beyond U+10FFFF included).
template <typename TVisit>
bool ForEachCodePoint(std::string_view Text, TVisit&& Visit) {
  for (std::size_t At = 0; At < Text.size();) {
    const auto Lead = static_cast<unsigned char>(Text[At]);
    std::size_t Length = Lead < 0x80 ? 1 : Lead >= 0xC2 && Lead <= 0xDF ? 2 : Lead >= 0xE0 && Lead <= 0xEF ? 3
                                             : Lead >= 0xF0 && Lead <= 0xF4                          ? 4
                                                                                                     : 0;
    if (Length == 0 || At + Length > Text.size()) return false;
    std::uint32_t CodePoint = Length == 1 ? Lead : Lead & (0x7Fu >> Length);
    for (std::size_t Next = 1; Next < Length; ++Next) {
      const auto Byte = static_cast<unsigned char>(Text[At + Next]);
      if ((Byte & 0xC0) != 0x80) return false;
      CodePoint = CodePoint << 6 | (Byte & 0x3Fu);
    }
    const bool Overlong = (Length == 3 && CodePoint < 0x800) || (Length == 4 && CodePoint < 0x10000);
    if (Overlong || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF) || CodePoint > 0x10FFFF) return false;
    Visit(CodePoint);
    At += Length;
  }
  return true;
}

std::string_view TextOf(const TBarcodeParams& Params) {
  return std::string_view(Params.Caption).substr(0, QrMaxTextLength);
}

// The units of the code text and whether they are UTF-8 behind an ECI. Allocates nothing
// unless it throws.
bool MakeUnits(const TBarcodeParams& Params, TUnits& Units) {
  const std::string_view Text = TextOf(Params);
  if (Params.Caption.size() > QrMaxTextLength) {
    throw EOverflow("QR Code: the text has more than " + std::to_string(QrMaxTextLength) + " bytes");
  }
  if (Params.Matrix.GS1) {
    ForEachGS1Field(
        Text,
        [](void* Context, std::string_view AI, std::string_view Data, bool Separated) {
          TUnits& Units = *static_cast<TUnits*>(Context);
          if (Separated) Units.Append(qr::GS1Separator);
          for (const char Character : AI) Units.Append(static_cast<std::uint8_t>(Character));
          for (const char Character : Data) Units.Append(static_cast<std::uint8_t>(Character));
        },
        &Units);
    return false;
  }
  if (Params.Matrix.BytesAsGiven) {
    for (const char Byte : Text) Units.Append(static_cast<std::uint8_t>(Byte));
    return false;
  }
  bool BeyondLatin1 = false;
  const bool Wellformed = ForEachCodePoint(Text, [&](std::uint32_t CodePoint) {
    if (CodePoint > 0xFF) BeyondLatin1 = true;
    Units.Append(static_cast<std::uint8_t>(CodePoint));
  });
  if (!Wellformed) throw EOverflow("QR Code: the text is not UTF-8");
  if (!BeyondLatin1) return false;
  Units.Count = 0;
  for (const char Byte : Text) Units.Append(static_cast<std::uint8_t>(Byte));
  return true;
}

qr::TLevel LevelOf(TErrorLevel Level) {
  switch (Level) {
    case TErrorLevel::L: return qr::TLevel::L;
    case TErrorLevel::Q: return qr::TLevel::Q;
    case TErrorLevel::H: return qr::TLevel::H;
    case TErrorLevel::Automatic:
    case TErrorLevel::M: break;
  }
  return qr::TLevel::M;
}

// The symbol text is the code text's bytes, as far as the buffer holds them: the data
// itself is read from the parameters by Encode.
void PrepareQr(char* CodeText, std::size_t Length, char* Symbol) {
  const std::size_t Kept = Length < SymbolCapacity - 1 ? Length : SymbolCapacity - 1;
  std::copy_n(CodeText, Kept, Symbol);
  Symbol[Kept] = '\0';
}

// ISO/IEC 18004:2015 6.3 (the quiet zone): four modules of quiet zone on every side.
constexpr TSymbolLayout QrLayout = [] {
  TSymbolLayout Layout;
  Layout.Matrix = &SquareModules;
  Layout.QuietZone = QuietZoneAround(4);
  return Layout;
}();

void EncodeQr(TLLBarcode& Barcode) {
  const TMatrixOptions& Options = Barcode.Params.Matrix;
  TUnits Units;
  qr::TRequest Request;
  Request.Input.Utf8Eci = MakeUnits(Barcode.Params, Units);
  Request.Input.Units = Units.Units.data();
  Request.Input.Count = Units.Count;
  Request.Input.GS1 = Options.GS1;
  Request.Version = Options.Version;
  Request.Level = LevelOf(Options.Level);
  Request.RaiseLevel = Options.Level == TErrorLevel::Automatic;
  Request.Mask = Options.Mask;
  const qr::TChoice Choice = qr::EncodeSymbol(Request, Barcode.Modules.data());
  const int Size = qr::SymbolSize(Choice.Version);
  Barcode.ModuleCount = Size;
  Barcode.RowCount = Size;
  Barcode.Layout = &QrLayout;
  Barcode.MatrixFacts = {Choice.Version, qr::LevelLetter(Choice.Level), Choice.Mask};
}

// A reader reports the text; GS1 data as its element string in brackets.
void ReadQr(const TReadoutInput& Input, TReadout& Readout) {
  const TBarcodeParams& Params = Input.Params;
  if (!Params.Matrix.GS1) {
    Readout.Data = std::string(TextOf(Params));
    Readout.DataIsUtf8 = !Params.Matrix.BytesAsGiven;
    return;
  }
  ForEachGS1Field(
      TextOf(Params),
      [](void* Context, std::string_view AI, std::string_view Data, bool) {
        std::string& Text = *static_cast<std::string*>(Context);
        Text += "(" + std::string(AI) + ")" + std::string(Data);
      },
      &Readout.Data);
}

}  // namespace

extern constexpr TSymbology QrSymbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = QR;
  Symbology.TypeName = "QR";
  Symbology.DisplayName = "QR Code";
  Symbology.WithArticle = "a QR Code";
  Symbology.Help =
      "QR Code: UTF-8 text (ECI 26 beyond ISO 8859-1), or bytes with --esc; with --gs1\n"
      "AIs in brackets; --ecc L|M|Q|H, --version 1..40, --mask 0..7";
  Symbology.Prepare = PrepareQr;
  Symbology.Encode = EncodeQr;
  Symbology.CodeTextUsed = QrMaxTextLength;
  Symbology.MaxTextLength = QrMaxTextLength;
  Symbology.SymbolHoldsBytes = true;
  Symbology.ReadOut = ReadQr;
  Symbology.ReaderFormat = "QRCode";
  Symbology.TakesMatrixOptions = true;
  return Symbology;
}();
