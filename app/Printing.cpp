#include "Printing.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <functional>
#include <memory>

#include "Barcode.h"
#include "ImageSurface.h"
#include "LabelLayout.h"
#include "Measure.h"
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
    {"EAN-8-Demo:", EAN_8}, {"EAN-13-Demo:", EAN_13},  {"UPC-A-Demo:", UPC_A},
    {"UPC-E-Demo:", UPC_E}, {"Code 39-Demo:", CODE39}, {"Code 2/5 interleaved-Demo:", CODE25i},
};

// A page that prints nothing: the layout runs on it first, at the printer's resolution,
// so that an encoding error surfaces before a job exists. The spooler offers no way to
// take back a job once it has been begun.
class TRehearsalPage : public TPrintPage {
 public:
  explicit TRehearsalPage(TResolution Resolution) : FCanvas(FEmpty, Resolution) {}
  TCanvas& Canvas() override { return FCanvas; }
  QPoint PrintingOffset() const override { return {}; }
  void SetViewportOrigin(QPoint Origin) override {
    FCanvas.SetViewportOrigin(Origin.x(), Origin.y());
  }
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
  void SetViewportOrigin(QPoint Origin) override {
    FCanvas->SetViewportOrigin(Origin.x(), Origin.y());
  }
  void SetFontInPoints(const std::string& Face, int Points) override {
    FCanvas->SetFontPoints(Face, Points);
  }

 private:
  QPrinter& FPrinter;
  QPainter FPainter;
  std::unique_ptr<TQtCanvas> FCanvas;
};

// Runs a layout on the default printer: rehearsed first, then printed as one job.
void PrintOnDefaultPrinter(const std::function<QRect(TPrintPage&)>& Layout, bool TestPage) {
  const QPrinterInfo Default = QPrinterInfo::defaultPrinter();
  if (Default.isNull()) throw ENoDefaultPrinter("No default printer is set up; nothing was printed");
  if (!PrinterAcceptsJobs(Default.printerName())) {
    throw EOverflow("The printer \"" + Default.printerName().toStdString() +
                    "\" does not accept print jobs; nothing was printed");
  }
  QPrinter Printer(Default, QPrinter::HighResolution);

  const TResolution Resolution{Printer.logicalDpiX(), Printer.logicalDpiY()};
  TRehearsalPage Rehearsal(Resolution);
  const QRect Covered = Layout(Rehearsal);
  const QSizeF Paper = Printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
  if (const std::optional<QString> Overflow = PaperOverflow(Covered, Resolution, Paper, TestPage)) {
    throw EOverflow(Overflow->toStdString());
  }

  TPrinterJob Job(Printer);
  Layout(Job);
  Job.Finish();
}

}  // namespace

QRect PrintCurrentBarcodeOn(TPrintPage& Page, TBarcode& Barcode) {
  const TPixelsPerMM Pixels = SetUpPage(Page);
  TSize Size;
  const QPoint At(RoundToUnits(50 * Pixels.X), RoundToUnits(60 * Pixels.Y));
  Barcode.LoMetricPrint(Page.Canvas(), At.x(), At.y(), &Size);
  return {At, QSize(Size.Width, Size.Height)};
}

QRect PrintTestPageOn(TPrintPage& Page, TBarcode& Temporary) {
  const TPixelsPerMM Pixels = SetUpPage(Page);
  TCanvas& Canvas = Page.Canvas();
  Page.SetFontInPoints("Arial", 12);
  const std::int32_t LineHeight = Canvas.TextHeight("Ay");
  const std::int32_t X = RoundToUnits(25 * Pixels.X);
  std::int32_t Y = RoundToUnits(25 * Pixels.Y);
  const std::int32_t RowGap = RoundToUnits(10 * Pixels.Y);

  QRect Covered;
  bool First = true;
  for (const TTestRow& Row : TestRows) {
    if (!First) Y += RowGap;
    First = false;
    // Captions after the first are written in the font the barcode above left behind.
    Canvas.TextOut(X, Y, Row.Caption);
    Covered |= QRect(X, Y, Canvas.TextWidth(Row.Caption), LineHeight);
    Y += LineHeight;
    Temporary.setBar_CodeType(Row.CodeType);
    TSize Size;
    Temporary.LoMetricPrint(Canvas, X, Y, &Size);
    Covered |= QRect(X, Y, Size.Width, Size.Height);
    Y += Size.Height;
  }
  return Covered;
}

std::optional<QString> PaperOverflow(const QRect& Covered, TResolution Resolution, QSizeF PaperMM,
                                     bool TestPage) {
  const auto Millimetres = [](int Pixels, int PerInch) { return Pixels * 25.4L / PerInch; };
  const TLabelSettings Paper{{PaperMM.width(), PaperMM.height()},
                             TLabelPoint{Millimetres(Covered.left(), Resolution.X),
                                         Millimetres(Covered.top(), Resolution.Y)}};
  try {
    PlaceOnLabel(Paper, {Covered.width(), Covered.height()}, Resolution);
  } catch (const ELabelOverflow& Error) {
    const TLabelOverflow& Facts = Error.Facts();
    const QString Size = QString::fromStdString(MillimetresText(Facts.Barcode));
    const QString PaperSize = QString::fromStdString(MillimetresText(Facts.Label));
    if (!Facts.At) {
      const char* Larger =
          TestPage ? QT_TRANSLATE_NOOP(
                         "Printing",
                         "The test page takes %1, more than the %2 paper; nothing was printed.")
                   : QT_TRANSLATE_NOOP(
                         "Printing",
                         "The barcode is %1, larger than the %2 paper; nothing was printed.");
      return QCoreApplication::translate("Printing", Larger).arg(Size, PaperSize);
    }
    const char* Past = nullptr;
    if (TestPage) {
      Past =
          Facts.PastRight
              ? QT_TRANSLATE_NOOP("Printing",
                                  "The test page takes %1 from %2 mm and runs %3 mm past the right "
                                  "edge of the %4 paper; nothing was printed.")
              : QT_TRANSLATE_NOOP(
                    "Printing",
                    "The test page takes %1 from %2 mm and runs %3 mm past the bottom "
                    "edge of the %4 paper; nothing was printed.");
    } else {
      Past = Facts.PastRight
                 ? QT_TRANSLATE_NOOP(
                       "Printing",
                       "The barcode is %1 and at %2 mm runs %3 mm past the right edge of "
                       "the %4 paper; nothing was printed.")
                 : QT_TRANSLATE_NOOP(
                       "Printing",
                       "The barcode is %1 and at %2 mm runs %3 mm past the bottom edge of "
                       "the %4 paper; nothing was printed.");
    }
    const QString Overhang = QString::fromStdString(MillimetresNumber(Facts.OverhangMM, 2));
    const QString Place = QString::fromStdString(MillimetresNumber(Facts.At->X) + ", " +
                                                 MillimetresNumber(Facts.At->Y));
    return QCoreApplication::translate("Printing", Past).arg(Size, Place, Overhang, PaperSize);
  }
  return std::nullopt;
}

void PrintCurrentBarcode(TBarcode& Barcode) {
  PrintOnDefaultPrinter(
      [&Barcode](TPrintPage& Page) { return PrintCurrentBarcodeOn(Page, Barcode); }, false);
}

void SetUpTestPageBarcode(TBarcode& Temporary) {
  Temporary.setBar_Caption("471112");
  Temporary.setBar_HeightPercent(100);
  Temporary.setBar_HighDensity(false);
  Temporary.setBar_ModuleWidth(SC2);
  Temporary.setBar_WidthReduce(false);
  Temporary.setBar_ZoomSize(false);
}

void PrintTestPage() {
  // The test page's own barcode: never shown, gone with the job whatever happens.
  TBarcode Temporary;
  SetUpTestPageBarcode(Temporary);
  PrintOnDefaultPrinter([&Temporary](TPrintPage& Page) { return PrintTestPageOn(Page, Temporary); },
                        true);
}
