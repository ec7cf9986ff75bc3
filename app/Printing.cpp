#include "Printing.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <functional>
#include <memory>

#include "Barcode.h"
#include "Measure.h"
#include "ImageSurface.h"
#include "PrinterQueue.h"
#include "QtSurface.h"

namespace {

// Page positions round as the barcode's own conversions do.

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

// A page that prints nothing: the layout runs on it first, at the printer's resolution,
// so that an encoding error surfaces before a job exists. The spooler offers no way to
// take back a job once it has been begun.
class TRehearsalPage : public TPrintPage {
 public:
  explicit TRehearsalPage(TResolution Resolution) : FCanvas(FEmpty, Resolution) {}
  TCanvas& Canvas() override { return FCanvas; }
  QPoint PrintingOffset() const override { return {}; }
  void SetViewportOrigin(QPoint Origin) override { FCanvas.SetViewportOrigin(Origin.x(), Origin.y()); }
  void SetFontInPoints(const std::string& Face, int Points) override {
    FCanvas.SetFontPoints(Face, Points);
  }

 private:
  QImage FEmpty;
  TImageCanvas FCanvas;
};

// One job of one page on a printer. Finish() prints it; a job left unfinished is
// aborted as far as the platform allows and its resources are released.
class TPrinterJob : public TPrintPage {
 public:
  explicit TPrinterJob(QPrinter& Printer) : FPrinter(Printer) {
    if (!FPainter.begin(&FPrinter)) {
      throw EOverflow("The printer \"" + FPrinter.printerName().toStdString() +
                      "\" did not accept the print job; nothing was printed");
    }
    FCanvas = std::make_unique<TQtCanvas>(FPainter);
  }
  ~TPrinterJob() override {
    if (!FPainter.isActive()) return;
    FCanvas.reset();
    FPrinter.abort();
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
    return FPrinter.pageLayout().paintRectPixels(FPrinter.resolution()).topLeft();
  }
  void SetViewportOrigin(QPoint Origin) override { FCanvas->SetViewportOrigin(Origin.x(), Origin.y()); }
  void SetFontInPoints(const std::string& Face, int Points) override {
    FCanvas->SetFontPoints(Face, Points);
  }

 private:
  QPrinter& FPrinter;
  QPainter FPainter;
  std::unique_ptr<TQtCanvas> FCanvas;
};

// Runs a layout on the default printer: rehearsed first, then printed as one job.
void PrintOnDefaultPrinter(const std::function<void(TPrintPage&)>& Layout) {
  const QPrinterInfo Default = QPrinterInfo::defaultPrinter();
  if (Default.isNull()) throw EOverflow("No default printer is set up; nothing was printed");
  if (!PrinterAcceptsJobs(Default.printerName())) {
    throw EOverflow("The printer \"" + Default.printerName().toStdString() +
                    "\" does not accept print jobs; nothing was printed");
  }
  QPrinter Printer(Default, QPrinter::HighResolution);

  TRehearsalPage Rehearsal({Printer.logicalDpiX(), Printer.logicalDpiY()});
  Layout(Rehearsal);

  TPrinterJob Job(Printer);
  Layout(Job);
  Job.Finish();
}

}  // namespace

void PrintCurrentBarcodeOn(TPrintPage& Page, TBarcode& Barcode) {
  const TPixelsPerMM Pixels = SetUpPage(Page);
  TSize Size;
  Barcode.LoMetricPrint(Page.Canvas(), RoundToUnits(50 * Pixels.X), RoundToUnits(60 * Pixels.Y), &Size);
}

void PrintTestPageOn(TPrintPage& Page, TBarcode& Temporary) {
  const TPixelsPerMM Pixels = SetUpPage(Page);
  TCanvas& Canvas = Page.Canvas();
  Page.SetFontInPoints("Arial", 12);
  const std::int32_t LineHeight = Canvas.TextHeight("Ay");
  const std::int32_t X = RoundToUnits(25 * Pixels.X);
  std::int32_t Y = RoundToUnits(25 * Pixels.Y);
  const std::int32_t RowGap = RoundToUnits(10 * Pixels.Y);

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
  PrintOnDefaultPrinter([&Barcode](TPrintPage& Page) { PrintCurrentBarcodeOn(Page, Barcode); });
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

  PrintOnDefaultPrinter([&Temporary](TPrintPage& Page) { PrintTestPageOn(Page, Temporary); });
}
