#include "BarcodeFacts.h"

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BarHL.h"
#include "Cp1252.h"
#include "ErrorBox.h"
#include "ImageSurface.h"
#include "Measure.h"
#include "PrintQuality.h"
#include "Readout.h"
#include "Symbologies.h"

namespace {

constexpr double MillimetresPerInch = 25.4;

// A copy of the control's barcode: the strip encodes and measures on its own, so that
// neither touches what the control paints.
TLLBarcode CopyOf(const TCustomBarcode& Barcode) {
  TLLBarcode Copy;
  Copy.Params = Barcode.Params();
  return Copy;
}

// The image the bar surface measures on, constructed before the surface that refers to it.
struct TEmptyImage {
  QImage Image;
};

// A surface that measures like the bitmap surface on an empty image and keeps every bar it
// is asked to fill, in drawing order.
class TBarCanvas : private TEmptyImage, public TImageCanvas {
 public:
  explicit TBarCanvas(TResolution Resolution) : TImageCanvas(Image, Resolution) {}
  void FillRect(const TRect& Rect) override {
    if (BrushStyle() != TBrushStyle::bsClear) Bars.push_back(Rect);
  }
  std::vector<TRect> Bars;
};

struct TRun {
  std::int32_t Start = 0;
  std::int32_t Length = 0;
};

// The dark runs in module order.
std::vector<TRun> DarkRuns(const TLLBarcode& Barcode) {
  std::vector<TRun> Runs;
  for (std::int32_t Start = 0; Start < Barcode.ModuleCount;) {
    std::int32_t End = Start + 1;
    while (End < Barcode.ModuleCount && Barcode.Modules[static_cast<std::size_t>(End)] ==
                                            Barcode.Modules[static_cast<std::size_t>(Start)]) {
      ++End;
    }
    if (Barcode.Modules[static_cast<std::size_t>(Start)] != 0) Runs.push_back({Start, End - Start});
    Start = End;
  }
  return Runs;
}

// The pixel widths the elements of each number of modules came out at. A scanner tells a
// narrow element from a wide one by width alone, so that widths of different module counts
// must not meet: an element of fewer modules at least as wide as one of more reads wrong.
class TElementWidths {
 public:
  void Add(std::int32_t Modules, std::int32_t Pixels) {
    const auto [Known, Inserted] = FPixels.emplace(Modules, TSpan{Pixels, Pixels});
    if (Inserted) return;
    Known->second.Narrowest = std::min(Known->second.Narrowest, Pixels);
    Known->second.Widest = std::max(Known->second.Widest, Pixels);
  }
  // In module order each count's widest must stay below the next count's narrowest.
  bool Confused() const {
    for (auto Next = FPixels.begin(); Next != FPixels.end(); ++Next) {
      if (Next == FPixels.begin()) continue;
      if (std::prev(Next)->second.Widest >= Next->second.Narrowest) return true;
    }
    return false;
  }

 private:
  struct TSpan {
    std::int32_t Narrowest;
    std::int32_t Widest;
  };
  std::map<std::int32_t, TSpan> FPixels;
};

// The preview's bars, drawn unturned: the narrowest, and whether bars or spaces of
// different modules came out alike (true size on a coarse grid places bars at exact
// positions, so that the spaces between them vary). Turns Barcode back to no rotation.
void MeasurePreviewBars(TLLBarcode& Barcode, TResolution Screen, TBarcodeFacts& Facts) {
  Barcode.Params.Rotation = rotate_000;
  TBarCanvas Canvas(Screen);
  TSize Size;
  Barcode.Draw(Canvas, 0, 0, Size);
  if (Canvas.Bars.empty()) return;
  std::int32_t Narrowest = Canvas.Bars.front().Right - Canvas.Bars.front().Left;
  for (const TRect& Bar : Canvas.Bars) Narrowest = std::min(Narrowest, Bar.Right - Bar.Left);
  Facts.NarrowestBarPixels = Narrowest;
  const std::vector<TRun> Runs = DarkRuns(Barcode);
  if (Runs.size() != Canvas.Bars.size()) return;
  TElementWidths Bars;
  TElementWidths Spaces;
  for (std::size_t Index = 0; Index < Runs.size(); ++Index) {
    Bars.Add(Runs[Index].Length, Canvas.Bars[Index].Right - Canvas.Bars[Index].Left);
    if (Index == 0) continue;
    Spaces.Add(Runs[Index].Start - Runs[Index - 1].Start - Runs[Index - 1].Length,
               Canvas.Bars[Index].Left - Canvas.Bars[Index - 1].Right);
  }
  Facts.WidthsConfused = Bars.Confused() || Spaces.Confused();
}

// The print at the printer's resolution: the drawing and the whole modules of the standard
// quiet zone that its own light modules lack on each side.
void MeasurePrint(TLLBarcode& Barcode, TResolution Print, TBarcodeFacts& Facts) {
  QImage Empty;
  TImageCanvas Canvas(Empty, Print);
  const TMeasuredDrawing Measured = MeasureDrawing(Barcode, Canvas);
  const TSides& Zone = Measured.QuietZoneModules;
  const TSides& Light = Measured.LightModules;
  const auto Added = [&Measured](std::int32_t Wanted, std::int32_t Drawn) {
    return Measured.QuietZoneKnown ? std::max(Wanted - Drawn, 0) * static_cast<double>(Measured.ModuleUnits())
                                   : 0.0;
  };
  const double Width = Measured.Size.Width + Added(Zone.Left, Light.Left) + Added(Zone.Right, Light.Right);
  const double Height = Measured.Size.Height + Added(Zone.Top, Light.Top) + Added(Zone.Bottom, Light.Bottom);
  const double UnitsPerMM = Print.X / MillimetresPerInch;
  Facts.PrintResolution = Print;
  Facts.PrintedWidthMM = Width / UnitsPerMM;
  Facts.PrintedHeightMM = Height * MillimetresPerInch / Print.Y;
  Facts.ModuleMM = static_cast<double>(Measured.ModuleUnits()) / UnitsPerMM;
}

// The strip's own words, in the strip's context of the translations.
QString StripText(const char* Source) { return QCoreApplication::translate(StripContext, Source); }

// The control keeps the add-on's digits and then five, two or none of them before the
// library sees it, so the library cannot say what became of the typed add-on.
std::optional<QString> AddOnChange(btCodeTypes CodeType, const std::string& Typed,
                                   const std::string& Kept) {
  if (Typed.empty()) return std::nullopt;
  const QString Shown = FromCp1252(Typed);
  const TSymbology* Symbology = FindSymbology(CodeType);
  if (Symbology == nullptr || !Symbology->TakesAddOn) {
    return StripText(QT_TRANSLATE_NOOP("BarcodeFacts",
                                       "add-on %1 left out: only EAN-13 and UPC-A carry one"))
        .arg(Shown);
  }
  if (Typed == Kept) return std::nullopt;
  if (Kept.empty()) {
    return StripText(
               QT_TRANSLATE_NOOP("BarcodeFacts", "add-on %1 left out: an add-on has 2 or 5 digits"))
        .arg(Shown);
  }
  return StripText(QT_TRANSLATE_NOOP("BarcodeFacts", "add-on %1 read as %2"))
      .arg(Shown, FromCp1252(Kept));
}

// Sentences are listed with the language's own separator.
QString Listed(const QStringList& Sentences) {
  return Sentences.join(StripText(QT_TRANSLATE_NOOP("BarcodeFacts", "; ")));
}

}  // namespace

TBarcodeFacts DescribeBarcode(const TCustomBarcode& Barcode, const std::string& TypedAddOn,
                              TResolution PrintResolution, TResolution ScreenResolution) {
  TBarcodeFacts Facts;
  try {
    TLLBarcode Copy = CopyOf(Barcode);
    Copy.Encode();
    // Read before any drawing: a drawing with text may leave its shown text in Symbol.
    const TReadout Readout = ReadOut(Copy);
    Facts.Readout = FromCp1252(ReadoutLine(Readout));
    for (const std::string& Change : Readout.Changes) Facts.Changes << FromCp1252(Change);
    if (const auto Change = AddOnChange(Copy.Params.CodeType, TypedAddOn, Barcode.Bar_CodeAddon())) {
      Facts.Changes << *Change;
    }
    // Both encode the copy again and draw it; the symbol is large, so it is not copied again
    // for each of them.
    MeasurePrint(Copy, PrintResolution, Facts);
    // Judged as mervane-cli --check judges the same print, at its usual application.
    for (const std::string& Outside : JudgePrint(Copy.Params, PrintResolution, std::nullopt).Outside) {
      Facts.PrintOutside << QString::fromStdString(Outside);
    }
    MeasurePreviewBars(Copy, ScreenResolution, Facts);
  } catch (const std::exception& Error) {
    Facts = {};
    Facts.Error = ErrorBoxText(QString::fromUtf8(Error.what()));
  }
  return Facts;
}

QString ReadoutText(const TBarcodeFacts& Facts) {
  return Facts.Error.isEmpty() ? StripText(QT_TRANSLATE_NOOP("BarcodeFacts", "A scanner reads: %1"))
                                     .arg(Facts.Readout)
                               : Facts.Error;
}

QString ChangesText(const TBarcodeFacts& Facts) {
  if (!Facts.Error.isEmpty()) return {};
  if (Facts.Changes.isEmpty())
    return StripText(QT_TRANSLATE_NOOP("BarcodeFacts", "Encoded as typed."));
  return StripText(QT_TRANSLATE_NOOP("BarcodeFacts", "Changed: %1.")).arg(Listed(Facts.Changes));
}

QString PrintedSizeText(const TBarcodeFacts& Facts) {
  if (!Facts.Error.isEmpty()) return {};
  return StripText(QT_TRANSLATE_NOOP("BarcodeFacts",
                                     "Printed at %1 dpi: %2 × %3 mm with quiet zones, X = %4 mm"))
      .arg(Facts.PrintResolution.X)
      .arg(Facts.PrintedWidthMM, 0, 'f', 1)
      .arg(Facts.PrintedHeightMM, 0, 'f', 1)
      .arg(Facts.ModuleMM, 0, 'f', 3);
}

QString WarningText(const TBarcodeFacts& Facts) {
  if (!Facts.Error.isEmpty()) return {};
  QStringList Warnings;
  if (!Facts.PrintOutside.isEmpty()) {
    Warnings << StripText(QT_TRANSLATE_NOOP("BarcodeFacts", "Outside the GS1 table: %1"))
                 .arg(Listed(Facts.PrintOutside));
  }
  if (Facts.PreviewCannotScan()) Warnings << StripText(PreviewCannotScanWarning);
  return Listed(Warnings);
}
