// Feeds any bytes to the Data Matrix encodation search. The first byte picks the options:
// bit 0 GS1 (FNC1 in first position, byte 0x1D after the first as FNC1 between fields), bit 1 rectangular
// sizes, bit 2 the rectangular extension too. What must hold whatever the input:
//   Encode        only EOverflow, and only for data that no allowed size holds;
//   the symbol    zxing-cpp reads back from the module matrix exactly the data given;
//   the count     never more data codewords, nor a larger square symbol, than the look-ahead
//                 encodation of ISO/IEC 16022:2006 Annex P (the tests' reference).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include "BarLL.h"
#include "DataMatrix.h"
#include "DataMatrixLookAhead.h"

namespace {

void Require(bool Condition) {
  if (!Condition) std::abort();
}

thread_local datamatrix::TEncodation Result;

std::string ReadBack(const datamatrix::TSymbolSize& Size, const std::vector<std::uint8_t>& Modules) {
  constexpr int Pixels = 2;
  constexpr int Quiet = 2;
  const int Width = (Size.Columns + 2 * Quiet) * Pixels;
  const int Height = (Size.Rows + 2 * Quiet) * Pixels;
  std::vector<std::uint8_t> Image(static_cast<std::size_t>(Width * Height), 255);
  for (int Row = 0; Row < Size.Rows; ++Row) {
    for (int Column = 0; Column < Size.Columns; ++Column) {
      if (Modules[static_cast<std::size_t>(Row * Size.Columns + Column)] == 0) continue;
      for (int Y = 0; Y < Pixels; ++Y) {
        for (int X = 0; X < Pixels; ++X) {
          Image[static_cast<std::size_t>(((Row + Quiet) * Pixels + Y) * Width + (Column + Quiet) * Pixels + X)] = 0;
        }
      }
    }
  }
  ZXing::DecodeHints Hints;
  Hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
  Hints.setIsPure(true);
  Hints.setTryRotate(false);
  const ZXing::Result Read = ZXing::ReadBarcode({Image.data(), Width, Height, ZXing::ImageFormat::Lum}, Hints);
  Require(Read.isValid());
  return std::string(Read.bytes().begin(), Read.bytes().end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  const std::uint8_t Flags = Data[0];
  const bool GS1 = (Flags & 1) != 0;
  std::vector<datamatrix::TChar> Chars;
  std::string Expected;
  for (std::size_t Index = 1; Index < Size; ++Index) {
    // An element string never starts with a separator; a reader takes an FNC1 right behind
    // the first as the mark of FNC1 in second position, so there 0x1D stays a byte.
    const bool Separator = GS1 && Data[Index] == 0x1D && Index > 1;
    Chars.push_back(Separator ? datamatrix::FNC1 : Data[Index]);
    Expected += static_cast<char>(Data[Index]);
  }
  datamatrix::TEncodationRequest Request;
  Request.Chars = Chars.data();
  Request.Count = Chars.size();
  Request.GS1 = GS1;
  Request.Sizes.Rectangular = (Flags & 2) != 0;
  Request.Sizes.Extended = (Flags & 4) != 0;
  const TLookAheadResult Reference = LookAheadEncodation(Chars, GS1 ? 1 : 0);
  try {
    datamatrix::Encode(Request, Result);
  } catch (const EOverflow&) {
    // Refused only where the look-ahead needs more than the largest size allowed too.
    Require(Request.Sizes.Rectangular || Request.Sizes.Extended || Reference.Size == nullptr);
    return 0;
  }
  const datamatrix::TSymbolSize& Symbol = *Result.Size;
  if (!Request.Sizes.Rectangular && !Request.Sizes.Extended && Reference.Size != nullptr) {
    Require(Symbol.DataCodewords <= Reference.Size->DataCodewords);
    if (Symbol.DataCodewords == Reference.Size->DataCodewords) Require(Result.DataCount <= Reference.DataCodewords);
  }
  std::uint8_t* Codewords = Result.Codewords.data();
  datamatrix::Pad(Codewords, Result.DataCount, Symbol.DataCodewords);
  datamatrix::AddErrorCorrection(Symbol, Codewords);
  std::vector<std::uint8_t> Modules(static_cast<std::size_t>(Symbol.Rows * Symbol.Columns));
  datamatrix::PlaceSymbol(Symbol, Codewords, Modules.data());
  std::string Read = ReadBack(Symbol, Modules);
  // The reader gives FNC1 between fields as the group separator, and nothing for the first.
  Require(Read == Expected);
  return 0;
}
