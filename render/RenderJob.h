// One barcode made into the bytes of a file for paper: the drawing in its quiet zones,
// as a bitmap or a vector picture, scan-checked on request.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BarLL.h"
#include "Measure.h"
#include "PaperLayout.h"
#include "PaperSettings.h"
#include "ZplLabel.h"

// Whether drawing Params in Format needs fonts, and so a GUI application.
bool NeedsFonts(const TBarcodeParams& Params, const QByteArray& Format);
// The same for a barcode encoded already (Encode returned without an exception).
bool EncodedNeedsFonts(const TLLBarcode& Encoded, const QByteArray& Format);

// One image to make: the resolved parameters, the dpi (the screen's when not given), the
// format ("png", "bmp", "svg", "pdf" or "zpl") and the settings for paper; for ZPL, the
// label the picture goes on.
struct TRenderJob {
  TBarcodeParams Params;
  std::optional<int> Dpi;
  QByteArray Format;
  TPaperSettings Paper;
  TZplLabel Zpl{};
};

struct TRendered {
  QByteArray Bytes;                   // the file
  std::vector<std::string> Warnings;  // of --check, each a line without the program's name
};

// The barcode in its quiet zones (PaperLayout.h) as the bytes of a file. A bitmap is drawn
// at the dpi, a vector picture in whole dots too where the module is snapped to them (or
// is a width step's), in micrometres where it keeps its width in millimetres. --check scans
// the bitmap, or for a vector picture the same drawing as a bitmap at the dpi, as a printer
// of that resolution makes it. A ZPL label holds the bitmap in the printer's dots, each
// dot printed or not, and that is what --check scans. Errors of the drawing and
// ECheckFailed propagate.
TRendered RenderBarcode(const TRenderJob& Job, TResolution Screen);

// What drawing a job holds in memory at once, known before it is drawn: the bitmap (the
// picture itself, or the scan check's of a vector picture) and the file made from it.
struct TRenderFootprint {
  std::int64_t Width = 0;  // of the bitmap in pixels; 0 and 0 when none is drawn
  std::int64_t Height = 0;
  std::uint64_t Bytes = 0;  // the bitmap's and the file's bytes together, at their peak
};

// The footprint of RenderBarcode(Job, Screen), from the library's measure of the drawing
// in its margins: an estimate of the bytes, the bitmap's exact size. Errors of Encode
// propagate.
TRenderFootprint EstimateFootprint(const TRenderJob& Job, TResolution Screen);

// A job whose barcode is encoded once for all that making its file asks of it: whether it
// needs fonts, its footprint, its margins and its drawing, each of which would otherwise
// encode it again (a Data Matrix costs more to encode than to draw). Footprint and Render
// give what EstimateFootprint and RenderBarcode give for the job.
class TEncodedJob {
 public:
  // Barcode holds Job.Params encoded (Encode returned without an exception); the job draws
  // it, and may change its drawing parameters, until the job is gone.
  TEncodedJob(const TRenderJob& Job, TResolution Screen, TLLBarcode& Barcode);
  TEncodedJob(const TEncodedJob&) = delete;
  TEncodedJob& operator=(const TEncodedJob&) = delete;

  bool NeedsFonts() const { return FFonts; }
  TRenderFootprint Footprint();
  TRendered Render();

 private:
  // Draws the encoded symbol inside Margins, which count to its size.
  void Draw(TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size, const TMargins& Margins);
  // Measures the bars, without fonts, at Resolution.
  TMeasuredDrawing MeasureBars(TResolution Resolution);
  // A drawing with text may leave its shown text in the symbol text (UPC-E's, 2 of 5
  // parcel post's): each drawing and measure starts from the encoded one again.
  void RestoreSymbolText();

  const TRenderJob& FJob;
  const TResolution FDots;
  TLLBarcode& FBarcode;
  const bool FFonts;
  std::array<char, SymbolCapacity> FSymbol{};
  // The bars measured last, at FMeasuredAt with the drawing margin of FMeasuredMargin.
  std::optional<TMeasuredDrawing> FMeasured;
  TResolution FMeasuredAt;
  std::int32_t FMeasuredMargin = 0;
};
