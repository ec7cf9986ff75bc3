// Data Matrix ECC 200 and GS1 DataMatrix: the code text to the data characters, the whole
// symbol, and the symbology's descriptor. The text is UTF-8: within ISO 8859-1 it is carried
// as those bytes, else as its UTF-8 bytes behind ECI 000026; GS1 element strings in brackets
// are checked by the AI table and carried after FNC1 in first position, an FNC1 after each
// field of no predefined length but the last.
#include <algorithm>
#include <array>
#include <string>

#include "BarLL.h"
#include "DataMatrix.h"
#include "MatrixText.h"
#include "Readout.h"
#include "Symbologies.h"

namespace {

using datamatrix::TChar;

constexpr std::size_t DataMatrixMaxTextLength = 2 * datamatrix::MaxInputChars;

// Thread-local without a guard: no member initialisers, zero to begin with.
struct TChars {
  std::array<TChar, datamatrix::MaxInputChars + 1> Chars;
  std::size_t Count;
  void Append(TChar Char) {
    if (Count < Chars.size()) Chars[Count++] = Char;
  }
};
thread_local TChars Input;

// The ISO/IEC 15434 message envelopes that ISO/IEC 16022:2006's macro codewords 236 and 237
// stand for: header and trailer left out of the data.
constexpr std::string_view Macro05Header = "[)>\x1E" "05\x1D";
constexpr std::string_view Macro06Header = "[)>\x1E" "06\x1D";
constexpr std::string_view MacroTrailer = "\x1E\x04";

int MacroOf(std::string_view Text) {
  const auto Has = [&](std::string_view Header) {
    return Text.size() >= Header.size() + MacroTrailer.size() && Text.substr(0, Header.size()) == Header &&
           Text.substr(Text.size() - MacroTrailer.size()) == MacroTrailer;
  };
  return Has(Macro05Header) ? 5 : Has(Macro06Header) ? 6 : 0;
}

std::string_view TextOf(const TBarcodeParams& Params) {
  return std::string_view(Params.Caption).substr(0, DataMatrixMaxTextLength);
}

// The data characters of the code text into Input, and the request's header.
void MakeInput(const TBarcodeParams& Params, datamatrix::TEncodationRequest& Request) {
  if (Params.Caption.size() > DataMatrixMaxTextLength) {
    throw EOverflow("Data Matrix: the text has more than " + std::to_string(DataMatrixMaxTextLength) + " bytes");
  }
  std::string_view Text = TextOf(Params);
  Input.Count = 0;
  if (!Params.Matrix.GS1) {
    Request.Macro = MacroOf(Text);
    if (Request.Macro != 0) {
      Text = Text.substr(Macro05Header.size(), Text.size() - Macro05Header.size() - MacroTrailer.size());
    }
  }
  Request.GS1 = Params.Matrix.GS1;
  if (AppendMatrixText(Text, Params.Matrix, "Data Matrix", datamatrix::FNC1, Input)) Request.Eci = 26;
}

const datamatrix::TSymbolSize* ForcedSize(const TMatrixOptions& Options) {
  if (Options.Rows == 0 && Options.Columns == 0) return nullptr;
  const datamatrix::TSymbolSize* Size = datamatrix::FindSize(Options.Rows, Options.Columns);
  if (Size == nullptr) {
    throw EOverflow("Data Matrix: no size " + std::to_string(Options.Rows) + "x" + std::to_string(Options.Columns) +
                    " (10x10 to 144x144 square, 8x18 to 16x48 rectangular, 8x48 to 26x64 with DMRE)");
  }
  return Size;
}

// ISO/IEC 16022:2006 asks for a quiet zone of one module on every side.
constexpr TSymbolLayout DataMatrixLayout = [] {
  TSymbolLayout Layout;
  Layout.Matrix = &SquareModules;
  Layout.QuietZone = QuietZoneAround(1);
  return Layout;
}();

thread_local datamatrix::TEncodation Encodation;

void EncodeDataMatrix(TLLBarcode& Barcode) {
  const TMatrixOptions& Options = Barcode.Params.Matrix;
  datamatrix::TEncodationRequest Request;
  MakeInput(Barcode.Params, Request);
  Request.Chars = Input.Chars.data();
  Request.Count = Input.Count;
  Request.Sizes.Forced = ForcedSize(Options);
  Request.Sizes.Rectangular = Options.Rectangular;
  Request.Sizes.Extended = Options.Extended;
  datamatrix::Encode(Request, Encodation);
  const datamatrix::TSymbolSize& Size = *Encodation.Size;
  std::uint8_t* Codewords = Encodation.Codewords.data();
  datamatrix::Pad(Codewords, Encodation.DataCount, Size.DataCodewords);
  datamatrix::AddErrorCorrection(Size, Codewords);
  datamatrix::PlaceSymbol(Size, Codewords, Barcode.Modules.data());
  Barcode.ModuleCount = Size.Columns;
  Barcode.RowCount = Size.Rows;
  Barcode.Layout = &DataMatrixLayout;
  Barcode.MatrixFacts = {};
  Barcode.MatrixFacts.Rows = Size.Rows;
  Barcode.MatrixFacts.Columns = Size.Columns;
  Barcode.MatrixFacts.DataCodewords = static_cast<std::int32_t>(Encodation.DataCount);
}

void ReadDataMatrix(const TReadoutInput& Input, TReadout& Readout) {
  ReadOutMatrixText(TextOf(Input.Params), Input.Params.Matrix, Readout);
}

}  // namespace

// The GS1 symbol size tables for GS1 DataMatrix, in millimetres of the module (X); no
// bar height, a matrix symbol's height follows from X and its data.
// - Regulated healthcare: table 6, for regulated healthcare non-retail consumer trade items
//   not scanned in general distribution (section 5.5.2.7.6, figure 5.5.2.7.6-1, in the
//   edition quoted, which the quote does not name), as the Elsmar Cove forum quotes it
//   (https://elsmar.com/elsmarqualityforum/threads/udi-barcode-datamatrix-verification-solutions.68067/page-2):
//   X from 0.254 to 0.495 (target 0.380), a quiet zone of 1X on all four sides (the
//   layout's).
// No row for the point of sale or general distribution: no source read gave their figures.
constexpr TPrintLimits GS1DataMatrixPrintLimits[] = {{TApplication::Healthcare, 0.254L, 0.495L, std::nullopt}};

extern constexpr TSymbology DataMatrixSymbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = DATAMATRIX;
  Symbology.TypeName = "DATAMATRIX";
  Symbology.DisplayName = "Data Matrix";
  Symbology.WithArticle = "a Data Matrix";
  Symbology.Help =
      "Data Matrix ECC 200: UTF-8 text (ECI 26 beyond ISO 8859-1), or bytes with --esc; with\n"
      "--gs1 AIs in brackets; --size RxC, --rectangular, --dmre";
  Symbology.Prepare = PrepareMatrixSymbol;
  Symbology.Encode = EncodeDataMatrix;
  Symbology.CodeTextUsed = DataMatrixMaxTextLength;
  Symbology.MaxTextLength = DataMatrixMaxTextLength;
  Symbology.SymbolHoldsBytes = true;
  Symbology.ReadOut = ReadDataMatrix;
  Symbology.ReaderFormat = "DataMatrix";
  Symbology.TakesMatrixOptions = true;
  Symbology.PrintLimits = GS1PrintLimitsOf("GS1 DataMatrix", GS1DataMatrixPrintLimits);
  return Symbology;
}();
