#include "Commands.h"

#include <cstdint>
#include <string>
#include <utility>

#include "BarsOnlyCanvas.h"
#include "BitmapRender.h"
#include "Escapes.h"
#include "ImageFile.h"
#include "VectorImage.h"

namespace {

// The white border of a bitmap, as the window's copy and save commands use it.
constexpr std::int32_t BitmapMargin = 10;

bool IsVector(const QByteArray& Format) { return Format == "svg" || Format == "pdf"; }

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

QByteArray OutputFormat(const TDrawSettings& Settings) {
  if (!Settings.Format.isEmpty()) return Settings.Format;
  const QByteArray ByName = OutputFormatOf(Settings.Output);
  return ByName.isEmpty() ? QByteArray("png") : ByName;
}

bool NeedsFonts(const TBarcodeParams& Params, const QByteArray& Format) {
  return IsVector(Format) || !DrawsWithoutFonts(Params);
}

QByteArray RenderBarcode(const TBarcodeParams& Params, TResolution Resolution,
                         const QByteArray& Format) {
  TLLBarcode Barcode;
  Barcode.Params = Params;
  const bool Fonts = NeedsFonts(Params, Format);
  const TDrawCallback Draw = [&Barcode, Fonts](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                               TSize& Size) {
    if (Fonts) {
      Barcode.Draw(Canvas, X, Y, Size);
    } else {
      TBarsOnlyCanvas Bars(Canvas);
      Barcode.Draw(Bars, X, Y, Size);
    }
  };
  if (IsVector(Format)) return RenderVector(Draw, BitmapMargin, Resolution, Format);
  // A PNG is written in grey: drawn in grey, a quarter of the bytes.
  const QImage::Format Pixels = Format == "png" ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
  return EncodeImage(RenderBitmap(Draw, BitmapMargin, Resolution, Pixels), Format);
}
