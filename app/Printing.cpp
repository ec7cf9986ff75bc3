#include "Printing.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <memory>

#include "Barcode.h"
#include "QtSurface.h"

namespace {

std::int32_t Round(long double Value) { return static_cast<std::int32_t>(std::nearbyint(Value)); }

// Printer pixels per millimetre, across and down.
struct TPixelsPerMM {
  long double X;
  long double Y;
};

// Moves logical (0, 0) to the paper's corner, so that positions are measured from the
// paper's edges rather than from the printable area's.
TPixelsPerMM SetUpPage(TPrintPage& Page) {
  const TResolution Resolution = Page.Canvas().Resolution();
  const QPoint Offset = Page.PrintingOffset();
  Page.SetViewportOrigin(-Offset);
  return {Resolution.X / 25.4L, Resolution.Y / 25.4L};
}

struct TTestRow {
  const char* Caption;
  btCodeTypes CodeType;
};

constexpr TTestRow TestRows[] = {
    {"EAN-8-Demo:", EAN_8},     {"EAN-13-Demo:", EAN_13},  {"UPC-A-Demo:", UPC_A},
    {"UPC-E-Demo:", UPC_E},     {"Code 39-Demo:", CODE39}, {"Code 2/5 interleaved-Demo:", CODE25i},
};

// A print job on the default printer. The job is finished by Finish(); a job left
// unfinished (an error while drawing) is aborted, so that later jobs are not blocked.
class TPrinterJob : public TPrintPage {
 public:
  TPrinterJob() {
    const QPrinterInfo Default = QPrinterInfo::defaultPrinter();
    if (Default.isNull()) {
      throw EOverflow("No default printer is set up; nothing was printed");
    }
    FPrinter = std::make_unique<QPrinter>(Default, QPrinter::HighResolution);
    if (!FPainter.begin(FPrinter.get())) {
      throw EOverflow("The printer \"" + Default.printerName().toStdString() +
                      "\" did not accept the print job; nothing was printed");
    }
    FCanvas = std::make_unique<TQtCanvas>(FPainter);
  }
  ~TPrinterJob() override {
    if (!FPainter.isActive()) return;
    FCanvas.reset();
    FPrinter->abort();
    FPainter.end();
  }
  TPrinterJob(const TPrinterJob&) = delete;
  TPrinterJob& operator=(const TPrinterJob&) = delete;

  void Finish() {
    FCanvas.reset();
    if (!FPainter.end()) throw EOverflow("The print job could not be completed");
  }

  TCanvas& Canvas() override { return *FCanvas; }
  QPoint PrintingOffset() const override {
    return FPrinter->pageLayout().paintRectPixels(FPrinter->resolution()).topLeft();
  }
  void SetViewportOrigin(QPoint Origin) override { FCanvas->SetViewportOrigin(Origin.x(), Origin.y()); }
  void SetFontInPoints(const std::string& Face, int Points) override {
    FCanvas->SetFontPoints(Face, Points);
  }

 private:
  std::unique_ptr<QPrinter> FPrinter;
  QPainter FPainter;
  std::unique_ptr<TQtCanvas> FCanvas;
};

}  // namespace

void PrintCurrentBarcodeOn(TPrintPage& Page, TBarcode& Barcode) {
  const TPixelsPerMM Pixels = SetUpPage(Page);
  TSize Size;
  Barcode.LoMetricPrint(Page.Canvas(), Round(50 * Pixels.X), Round(60 * Pixels.Y), &Size);
}

void PrintTestPageOn(TPrintPage& Page, TBarcode& Temporary) {
  const TPixelsPerMM Pixels = SetUpPage(Page);
  TCanvas& Canvas = Page.Canvas();
  Page.SetFontInPoints("Arial", 12);
  const std::int32_t LineHeight = Canvas.TextHeight("Ay");
  const std::int32_t X = Round(25 * Pixels.X);
  std::int32_t Y = Round(25 * Pixels.Y);
  const std::int32_t RowGap = Round(10 * Pixels.Y);

  bool First = true;
  for (const TTestRow& Row : TestRows) {
    if (!First) Y += RowGap;
    First = false;
    // Captions after the first are written in the font the barcode above left behind.
    Canvas.TextOut(X, Y, Row.Caption);
    Y += LineHeight;
    Temporary.setBar_CodeType(Row.CodeType);
    TSize Size;
    Temporary.LoMetricPrint(Canvas, X, Y, &Size);
    Y += Size.Height;
  }
}

void PrintCurrentBarcode(TBarcode& Barcode) {
  TPrinterJob Job;
  PrintCurrentBarcodeOn(Job, Barcode);
  Job.Finish();
}

void PrintTestPage() {
  // The test page's own barcode: never shown, gone with the job whatever happens.
  TBarcode Temporary;
  Temporary.setBar_Caption("471112");
  Temporary.setBar_HeightPercent(100);
  Temporary.setBar_HighDensity(false);
  Temporary.setBar_ModuleWidth(SC2);
  Temporary.setBar_WidthReduce(false);
  Temporary.setBar_ZoomSize(false);

  TPrinterJob Job;
  PrintTestPageOn(Job, Temporary);
  Job.Finish();
}
