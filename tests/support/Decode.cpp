#include "Decode.h"

#include <QImage>
#include <cstring>
#include <vector>

// The reader's text() is UTF-8 only with this set; it must precede every reader include.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace {

constexpr std::uint8_t Dark = 0;
constexpr std::uint8_t Light = 255;
constexpr int SymbolHeightPixels = 60;

ZXing::BarcodeFormat FormatOf(btCodeTypes CodeType) {
  switch (CodeType) {
    case EAN_8:
      return ZXing::BarcodeFormat::EAN8;
    case EAN_13:
      return ZXing::BarcodeFormat::EAN13;
    case UPC_A:
      return ZXing::BarcodeFormat::UPCA;
    case UPC_E:
      return ZXing::BarcodeFormat::UPCE;
    case CODE39:
      return ZXing::BarcodeFormat::Code39;
    case CODE25i:
    case CODE25iP:
    case ITF_14:
      return ZXing::BarcodeFormat::ITF;
    case CODE128_A:
    case CODE128_B:
    case CODE128_C:
    case GS1_128:
      return ZXing::BarcodeFormat::Code128;
    case CODE93:
      return ZXing::BarcodeFormat::Code93;
    case Codabar:
      return ZXing::BarcodeFormat::Codabar;
    case QR:
      return ZXing::BarcodeFormat::QRCode;
    case DATAMATRIX:
      return ZXing::BarcodeFormat::DataMatrix;
    default:
      break;  // MSI, POSTNET and FIM: the reader knows none of them
  }
  return ZXing::BarcodeFormat::None;
}

ZXing::DecodeHints HintsFor(const TScanOptions& Options) {
  ZXing::DecodeHints Hints;
  // Only the expected symbology: otherwise an EAN-13 beginning with 0 comes back as UPC-A
  // (the bars are identical), and a wrong symbol of another kind would not be noticed as wrong.
  Hints.setFormats(FormatOf(Options.CodeType));
  Hints.setTryHarder(true);
  Hints.setTryRotate(true);
  Hints.setEanAddOnSymbol(Options.AddOn ? ZXing::EanAddOnSymbol::Require
                                        : ZXing::EanAddOnSymbol::Read);
  Hints.setReturnCodabarStartEnd(true);
  Hints.setTryCode39ExtendedMode(false);
  Hints.setValidateCode39CheckSum(false);
  // Our 2 of 5 texts of an even length carry no check digit, so the reader must not demand one.
  Hints.setValidateITFCheckSum(false);
  return Hints;
}

TScanResult Scan(const ZXing::ImageView& View, const TScanOptions& Options) {
  if (FormatOf(Options.CodeType) == ZXing::BarcodeFormat::None) return {};
  const ZXing::Result Result = ZXing::ReadBarcode(View, HintsFor(Options));
  if (!Result.isValid()) return {};
  return {ZXing::ToString(Result.format()), Result.text(), Result.symbologyIdentifier()};
}

}  // namespace

TScanResult ScanImage(const QImage& Image, const TScanOptions& Options) {
  const QImage Grey = Image.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView View(Grey.constBits(), Grey.width(), Grey.height(),
                              ZXing::ImageFormat::Lum, static_cast<int>(Grey.bytesPerLine()));
  return Scan(View, Options);
}

TScanResult ScanModules(const std::uint8_t* Modules, std::int32_t Count,
                        const TScanOptions& Options, int PixelsPerModule, int QuietModules) {
  const int Width = (Count + 2 * QuietModules) * PixelsPerModule;
  std::vector<std::uint8_t> Row(static_cast<std::size_t>(Width), Light);
  for (std::int32_t Module = 0; Module < Count; ++Module) {
    if (Modules[Module] == 0) continue;
    const int Left = (QuietModules + Module) * PixelsPerModule;
    std::memset(Row.data() + Left, Dark, static_cast<std::size_t>(PixelsPerModule));
  }
  // A light band above and below: the reader looks for the symbol, not for the image edge.
  const int Margin = 10;
  const int Height = SymbolHeightPixels + 2 * Margin;
  std::vector<std::uint8_t> Pixels(static_cast<std::size_t>(Width) * Height, Light);
  for (int Y = Margin; Y < Margin + SymbolHeightPixels; ++Y)
    std::memcpy(Pixels.data() + static_cast<std::size_t>(Y) * Width, Row.data(), Row.size());
  return Scan(ZXing::ImageView(Pixels.data(), Width, Height, ZXing::ImageFormat::Lum), Options);
}

TScanResult ScanModuleString(std::string_view Modules, const TScanOptions& Options) {
  std::vector<std::uint8_t> Values;
  Values.reserve(Modules.size());
  for (const char Module : Modules) Values.push_back(Module == '1' ? 1 : 0);
  return ScanModules(Values.data(), static_cast<std::int32_t>(Values.size()), Options);
}

TScanResult ScanEncoded(const TLLBarcode& Barcode) {
  const bool AddOn = (Barcode.Params.CodeType == EAN_13 || Barcode.Params.CodeType == UPC_A) &&
                     Barcode.Params.CodeAddon[0] != '\0';
  return ScanModules(Barcode.Modules.data(), Barcode.ModuleCount, {Barcode.Params.CodeType, AddOn});
}

namespace {

// The module matrix drawn PixelsPerModule to a module in its quiet zone, read by zxing-cpp
// as a pure symbol of Format.
TMatrixScan ScanMatrix(const std::uint8_t* Modules, std::int32_t Columns, std::int32_t Rows, int PixelsPerModule,
                       int QuietModules, ZXing::BarcodeFormat Format, bool TryHarder) {
  const int Width = (Columns + 2 * QuietModules) * PixelsPerModule;
  const int Height = (Rows + 2 * QuietModules) * PixelsPerModule;
  std::vector<std::uint8_t> Pixels(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), Light);
  for (int Row = 0; Row < Rows; ++Row) {
    for (int Column = 0; Column < Columns; ++Column) {
      if (!Modules[static_cast<std::size_t>(Row) * static_cast<std::size_t>(Columns) + static_cast<std::size_t>(Column)]) continue;
      for (int Y = 0; Y < PixelsPerModule; ++Y) {
        const int PixelRow = (Row + QuietModules) * PixelsPerModule + Y;
        std::memset(Pixels.data() + static_cast<std::size_t>(PixelRow) * static_cast<std::size_t>(Width) +
                        static_cast<std::size_t>((Column + QuietModules) * PixelsPerModule),
                    Dark, static_cast<std::size_t>(PixelsPerModule));
      }
    }
  }
  const ZXing::ImageView View(Pixels.data(), Width, Height, ZXing::ImageFormat::Lum);
  ZXing::DecodeHints Hints;
  Hints.setFormats(Format);
  Hints.setTryHarder(TryHarder);
  Hints.setTryRotate(false);
  Hints.setIsPure(true);
  const ZXing::Result Result = ZXing::ReadBarcode(View, Hints);
  TMatrixScan Scan;
  if (!Result.isValid()) return Scan;
  Scan.Found = true;
  Scan.Text = Result.text();
  const ZXing::ByteArray& Bytes = Result.bytes();
  Scan.Bytes.assign(Bytes.begin(), Bytes.end());
  Scan.SymbologyIdentifier = Result.symbologyIdentifier();
  Scan.Level = Result.ecLevel();
  Scan.HasEci = Result.hasECI();
  return Scan;
}

}  // namespace

TMatrixScan ScanQrMatrix(const std::uint8_t* Modules, std::int32_t Columns, std::int32_t Rows,
                         int PixelsPerModule, int QuietModules) {
  return ScanMatrix(Modules, Columns, Rows, PixelsPerModule, QuietModules, ZXing::BarcodeFormat::QRCode, false);
}

TMatrixScan ScanDataMatrixModules(const std::uint8_t* Modules, std::int32_t Columns, std::int32_t Rows,
                                  int PixelsPerModule, int QuietModules) {
  return ScanMatrix(Modules, Columns, Rows, PixelsPerModule, QuietModules, ZXing::BarcodeFormat::DataMatrix, true);
}
