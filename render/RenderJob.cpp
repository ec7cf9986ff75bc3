#include "RenderJob.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "BarsOnlyCanvas.h"
#include "Measure.h"
#include "BitmapRender.h"
#include "ImageFile.h"
#include "ImageSurface.h"
#include "PaperLayout.h"
#include "PrintQuality.h"
#include "ScanCheck.h"
#include "VectorImage.h"

namespace {

bool IsVector(const QByteArray& Format) { return Format == "svg" || Format == "pdf"; }

// A vector picture in millimetres without --dpi is checked as a common office printer
// prints it.
constexpr std::int32_t CheckedPrinterDpi = 600;

// "X = 0.9 dots at 96 dpi": what a scan that failed had to work with.
std::string DrawnModuleText(const TBarcodeParams& Params, TResolution Dots) {
  const long double Module = MeasurePaperDrawing(Params, Dots).ModuleUnits();
  char Text[64];
  std::snprintf(Text, sizeof Text, "X = %.3g dots at %d dpi", static_cast<double>(Module), Dots.X);
  return Text;
}

// A PNG is drawn in grey: a quarter of the bytes, the same pixels. So are a ZPL label's
// dots and a vector picture's scan-check bitmap; a BMP keeps its 32 bits.
QImage::Format BitmapFormat(const QByteArray& Format) {
  return Format == "png" || Format == "zpl" || IsVector(Format) ? QImage::Format_Grayscale8
                                                                : QImage::Format_RGB32;
}

// The resolution of a vector picture's scan-check bitmap.
TResolution CheckedResolution(const TRenderJob& Job, TResolution Dots) {
  if (!Job.Dpi && VectorResolution(Job.Params, Dots).X != Dots.X) {
    return {CheckedPrinterDpi, CheckedPrinterDpi};
  }
  return Dots;
}

// Bytes per pixel beside the bitmap's own at the peak of a job. A BMP file holds three for
// each (24 bits) while its 32-bit bitmap still exists. A PNG is packed from the bitmap a
// row at a time into a file whose runs compress a barcode's rows to a small part of its
// pixels: an eighth of a byte per pixel is allowed for it (measured: a 1200 dpi Code 39 of
// 260 million grey pixels peaks at 1.12 bytes each). The scan check reads a grey copy of a
// 32-bit bitmap.
constexpr std::uint64_t BmpFileBytesPerPixel = 3;
constexpr std::uint64_t PngFileDivisor = 8;
constexpr std::uint64_t CheckedCopyBytesPerPixel = 1;
// A ZPL label holds its dots (an eighth of a byte each) and both compressed forms of them
// at once, the hexadecimal one at most two digits a byte: half a byte per pixel covers it;
// its scan check reads a grey copy of the dots.
constexpr std::uint64_t ZplFileDivisor = 2;

}  // namespace

TEncodedJob::TEncodedJob(const TRenderJob& Job, TResolution Screen, TLLBarcode& Barcode)
    : FJob(Job),
      FDots(Job.Dpi ? TResolution{*Job.Dpi, *Job.Dpi} : Screen),
      FBarcode(Barcode),
      FFonts(EncodedNeedsFonts(Barcode, Job.Format)) {
  if (FBarcode.Layout->ShownTextReplacesSymbol)
    std::copy(std::begin(FBarcode.Symbol), std::end(FBarcode.Symbol), FSymbol.begin());
}

void TEncodedJob::RestoreSymbolText() {
  if (FBarcode.Layout->ShownTextReplacesSymbol)
    std::copy(FSymbol.begin(), FSymbol.end(), std::begin(FBarcode.Symbol));
}

TMeasuredDrawing TEncodedJob::MeasureBars(TResolution Resolution) {
  const std::int32_t Margin = FBarcode.Params.MarginModules;
  if (!FMeasured || FMeasuredAt.X != Resolution.X || FMeasuredAt.Y != Resolution.Y ||
      FMeasuredMargin != Margin) {
    RestoreSymbolText();
    FMeasured = MeasurePaperEncoded(FBarcode, Resolution);
    FMeasuredAt = Resolution;
    FMeasuredMargin = Margin;
  }
  return *FMeasured;
}

void TEncodedJob::Draw(TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size,
                       const TMargins& Margins) {
  RestoreSymbolText();
  if (FFonts) {
    FBarcode.DrawEncoded(Canvas, X + Margins.Left, Y + Margins.Top, Size);
  } else {
    TBarsOnlyCanvas Bars(Canvas);
    FBarcode.DrawEncoded(Bars, X + Margins.Left, Y + Margins.Top, Size);
  }
  Size.Width += Margins.Left + Margins.Right;
  Size.Height += Margins.Top + Margins.Bottom;
}

TRenderFootprint TEncodedJob::Footprint() {
  const bool Vector = IsVector(FJob.Format);
  // A vector picture is written from the drawing itself: its bytes grow with the bars,
  // not with the pixels, and no bitmap is drawn unless it is checked.
  if (Vector && !FJob.Paper.Check) return {};
  const TResolution At = Vector ? CheckedResolution(FJob, FDots) : FDots;
  FBarcode.Params.MarginModules = FJob.Params.MarginModules;
  // One measure of the bars gives the margins and, where no text is written, the size too.
  const TMeasuredDrawing Bars = MeasureBars(At);
  const TMargins Margins = PaperMargins(Bars, At, At.X, FJob.Paper);
  // Where text is written, the text line counts to the size, as tall as the font makes it.
  TSize Size = Bars.Size;
  if (FFonts) {
    QImage Empty;
    TImageCanvas Image(Empty, At);
    RestoreSymbolText();
    Size = MeasureEncoded(FBarcode, Image).Size;
  }
  TRenderFootprint Footprint;
  Footprint.Width = std::int64_t{Size.Width} + Margins.Left + Margins.Right;
  Footprint.Height = std::int64_t{Size.Height} + Margins.Top + Margins.Bottom;
  const std::uint64_t Pixels = static_cast<std::uint64_t>(std::max<std::int64_t>(Footprint.Width, 0)) *
                               static_cast<std::uint64_t>(std::max<std::int64_t>(Footprint.Height, 0));
  const bool Grey = BitmapFormat(FJob.Format) == QImage::Format_Grayscale8;
  Footprint.Bytes = Pixels * (Grey ? 1 : 4);
  if (FJob.Format == "bmp") Footprint.Bytes += Pixels * BmpFileBytesPerPixel;
  if (FJob.Format == "png") Footprint.Bytes += Pixels / PngFileDivisor;
  if (FJob.Format == "zpl") Footprint.Bytes += Pixels / ZplFileDivisor;
  if (FJob.Paper.Check && (!Grey || FJob.Format == "zpl"))
    Footprint.Bytes += Pixels * CheckedCopyBytesPerPixel;
  return Footprint;
}

TRendered TEncodedJob::Render() {
  // A quiet zone asked for in modules is the light beside the bars exactly: the drawing's
  // own margin shrinks to it where the layout keeps more. Encode reads no drawing margin.
  FBarcode.Params.MarginModules =
      FJob.Paper.QuietZoneModules ? *FJob.Paper.QuietZoneModules : FJob.Params.MarginModules;
  const TBarcodeParams& Params = FBarcode.Params;
  const bool Vector = IsVector(FJob.Format);
  // The drawing moved inside its margins, which count to its size.
  const auto Drawing = [this](const TMargins& Margins) -> TDrawCallback {
    return [this, Margins](TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size) {
      Draw(Canvas, X, Y, Size, Margins);
    };
  };
  const QImage::Format Pixels = BitmapFormat(FJob.Format);
  const auto Bitmap = [&](TResolution At) {
    return RenderBitmap(Drawing(PaperMargins(MeasureBars(At), At, At.X, FJob.Paper)), 0, At, Pixels);
  };
  // What --check scans: the bitmap itself, or a vector picture as a printer makes it.
  TResolution Checked = FDots;

  TRendered Rendered;
  QImage Image;
  if (Vector) {
    const TResolution Units = VectorResolution(Params, FDots);
    Rendered.Bytes = RenderVector(Drawing(PaperMargins(MeasureBars(Units), Units, FDots.X, FJob.Paper)), 0,
                                  Units, FJob.Format);
    Checked = CheckedResolution(FJob, FDots);
    if (FJob.Paper.Check) Image = Bitmap(Checked);
  } else if (FJob.Format == "zpl") {
    const TDotRows Printed = DotsOf(Bitmap(FDots));
    Rendered.Bytes = EncodeZplLabel(Printed, FJob.Zpl);
    if (FJob.Paper.Check) Image = PrintedPicture(Printed);
  } else {
    Image = Bitmap(FDots);
    Rendered.Bytes = EncodeImage(Image, FJob.Format);
  }
  if (FJob.Paper.Check) {
    const TQuietZoneShortfall Zone = QuietZoneAgainstStandard(Params, Checked, FJob.Paper);
    Rendered.Warnings = CheckDrawing(Image, Params, Zone, DrawnModuleText(Params, Checked));
    // The print as the printer makes it: at its dots, the vector picture's true size at the
    // resolution it was scanned at.
    const TPrintJudgement Judgement = JudgePrint(Params, Checked, FJob.Paper.Application);
    std::vector<std::string> Outside = Judgement.Outside;
    if (!Judgement.NoFigures.empty()) Rendered.Warnings.push_back("warning: " + Judgement.NoFigures);
    if (FJob.Paper.CheckStrict) {
      if (BelowStandard(Zone)) Outside.insert(Outside.begin(), QuietZoneSentence(Zone));
      if (!Outside.empty()) throw ECheckFailed(Outside.front());
    }
    for (const std::string& Sentence : Outside) Rendered.Warnings.push_back("warning: " + Sentence);
  }
  return Rendered;
}

namespace {

// The thread's barcode for a job encoded here: a new one clears a matrix's 31 KB.
TLLBarcode& EncodedFor(const TRenderJob& Job) {
  thread_local TLLBarcode Barcode;
  Barcode.Params = Job.Params;
  Barcode.Encode();
  return Barcode;
}

}  // namespace

TRenderFootprint EstimateFootprint(const TRenderJob& Job, TResolution Screen) {
  return TEncodedJob(Job, Screen, EncodedFor(Job)).Footprint();
}

bool NeedsFonts(const TBarcodeParams& Params, const QByteArray& Format) {
  return IsVector(Format) || !DrawsWithoutFonts(Params);
}

bool EncodedNeedsFonts(const TLLBarcode& Encoded, const QByteArray& Format) {
  return IsVector(Format) || !EncodedDrawsWithoutFonts(Encoded);
}

TRendered RenderBarcode(const TRenderJob& Job, TResolution Screen) {
  return TEncodedJob(Job, Screen, EncodedFor(Job)).Render();
}
