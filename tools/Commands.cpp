#include "Commands.h"

#include <cstdint>
#include <string>
#include <utility>

#include "BitmapRender.h"
#include "Escapes.h"
#include "ImageFile.h"

namespace {

// The white border of a bitmap, as the window's copy and save commands use it.
constexpr std::int32_t BitmapMargin = 10;

}  // namespace

void DumpEncoding(TBarcodeParams Params, std::ostream& Out) {
  TLLBarcode Barcode;
  Barcode.Params = std::move(Params);
  Barcode.Encode();
  std::string Modules;
  Modules.reserve(static_cast<std::size_t>(Barcode.ModuleCount));
  for (std::int32_t Index = 0; Index < Barcode.ModuleCount; ++Index) {
    Modules.push_back(Barcode.Modules[static_cast<std::size_t>(Index)] ? '1' : '0');
  }
  Out << "symbol: " << EscapeBytes(Barcode.Symbol) << '\n'
      << "modules: " << Modules << '\n'
      << "count: " << Barcode.ModuleCount << '\n';
}

void WriteBarcodeImage(const TBarcodeParams& Params, TResolution Resolution,
                       const QString& FileName) {
  TLLBarcode Barcode;
  Barcode.Params = Params;
  const QImage Image = RenderBitmap([&Barcode](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                               TSize& Size) { Barcode.Draw(Canvas, X, Y, Size); },
                                    BitmapMargin, Resolution);
  WriteImageFile(Image, FileName, ImageFormatOf(FileName));
}
