// QR Code's segmentation and everything after it, for any bytes at any level and version:
// the symbol is made or refused with EOverflow, and a symbol made is read back by an
// independent reader (zxing-cpp) as exactly the bytes given.
//
// Input: byte 0 the level (its value modulo 5: automatic, L, M, Q, H), byte 1 the version
// (modulo 41; 0 the smallest), byte 2 the mask (modulo 9; 8 the lowest penalty), the rest
// the data, bytes as given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BarLL.h"

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace {

std::string ReadBack(const TLLBarcode& Barcode) {
  constexpr int Pixels = 2;
  constexpr int Quiet = 4;
  const int Size = Barcode.ModuleCount;
  const int Width = (Size + 2 * Quiet) * Pixels;
  std::vector<std::uint8_t> Image(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Width), 255);
  for (int Row = 0; Row < Size; ++Row) {
    for (int Column = 0; Column < Size; ++Column) {
      if (!Barcode.Modules[static_cast<std::size_t>(Row * Size + Column)]) continue;
      for (int Y = 0; Y < Pixels; ++Y) {
        for (int X = 0; X < Pixels; ++X) {
          Image[static_cast<std::size_t>(((Row + Quiet) * Pixels + Y) * Width + (Column + Quiet) * Pixels + X)] = 0;
        }
      }
    }
  }
  ZXing::DecodeHints Hints;
  Hints.setFormats(ZXing::BarcodeFormat::QRCode);
  Hints.setIsPure(true);
  const ZXing::Result Result = ZXing::ReadBarcode({Image.data(), Width, Width, ZXing::ImageFormat::Lum}, Hints);
  if (!Result.isValid()) std::abort();
  return std::string(Result.bytes().begin(), Result.bytes().end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size < 3) return 0;
  constexpr TErrorLevel Levels[] = {TErrorLevel::Automatic, TErrorLevel::L, TErrorLevel::M, TErrorLevel::Q,
                                    TErrorLevel::H};
  TLLBarcode Barcode;
  Barcode.Params.CodeType = QR;
  Barcode.Params.Matrix.Level = Levels[Data[0] % 5];
  Barcode.Params.Matrix.Version = Data[1] % 41;
  Barcode.Params.Matrix.Mask = Data[2] % 9 == 8 ? -1 : Data[2] % 9;
  Barcode.Params.Matrix.BytesAsGiven = true;
  const std::string Bytes(reinterpret_cast<const char*>(Data + 3), Size - 3);
  Barcode.Params.SetCaption(Bytes);
  try {
    Barcode.Encode();
  } catch (const EOverflow&) {
    return 0;  // more than the version holds, or than any holds
  }
  if (ReadBack(Barcode) != Bytes) std::abort();
  return 0;
}
