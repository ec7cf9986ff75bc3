// QR Code and GS1 QR Code: the code text to the data the symbol carries, and the
// symbology's descriptor. The text is UTF-8: within ISO 8859-1 it is carried as those bytes
// (the symbol's default character set), else as its UTF-8 bytes behind ECI 000026. GS1
// element strings in brackets are checked by the AI table and carried after FNC1 in first
// position.
#include <array>
#include <string>

#include "BarLL.h"
#include "MatrixText.h"
#include "EncoderQR.h"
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
  return AppendMatrixText(Text, Params.Matrix, "QR Code", qr::GS1Separator, Units);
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

void ReadQr(const TReadoutInput& Input, TReadout& Readout) {
  ReadOutMatrixText(TextOf(Input.Params), Input.Params.Matrix, Readout);
}

}  // namespace

// The GS1 symbol size tables for GS1 QR Code, in millimetres of the module (X); no bar
// height, a matrix symbol's height follows from X and its data.
// - Point of sale: X from 0.396 to 0.990 with a quiet zone of 4X (the layout's), as GS1 UK
//   gives them from the GS1 General Specifications' section 5.12.3.1, naming no edition
//   (https://www.gs1uk.org/knowledge-hub/qr-codes-powered-by-gs1/how-big-should-a-qr-code-powered-by-gs1-be;
//   GS1 Ireland's help desk the same). They are 1.5 times the X of the linear symbols at
//   the point of sale, 0.264 to 0.660 mm, as the note "(*) 2D X-dimension" under a table of
//   the General Specifications, Release 18, Ratified, Jan 2018 (page 321), asks of GS1
//   DataMatrix and GS1 QR Code.
// No row for regulated healthcare: for data with AI (8200) that edition approves only GS1
// DataMatrix on regulated healthcare consumer trade items (page 76); none for general
// distribution: no source read gave one.
constexpr TPrintLimits GS1QrPrintLimits[] = {{TApplication::PointOfSale, 0.396L, 0.990L, std::nullopt}};

extern constexpr TSymbology QrSymbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = QR;
  Symbology.TypeName = "QR";
  Symbology.DisplayName = "QR Code";
  Symbology.WithArticle = "a QR Code";
  Symbology.Help =
      "QR Code: UTF-8 text (ECI 26 beyond ISO 8859-1), or bytes with --esc; with --gs1\n"
      "AIs in brackets; --ecc L|M|Q|H, --version 1..40, --mask 0..7";
  Symbology.Prepare = PrepareMatrixSymbol;
  Symbology.Encode = EncodeQr;
  Symbology.CodeTextUsed = QrMaxTextLength;
  Symbology.MaxTextLength = QrMaxTextLength;
  Symbology.SymbolHoldsBytes = true;
  Symbology.ReadOut = ReadQr;
  Symbology.ReaderFormat = "QRCode";
  Symbology.TakesMatrixOptions = true;
  Symbology.PrintLimits = GS1PrintLimitsOf("GS1 QR Code", GS1QrPrintLimits);
  return Symbology;
}();
