// The two print commands: the current barcode, and a test page of six symbologies.
// Every position is in millimetres from the paper's edges, at the printer's resolution.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <optional>
#include <string>

#include "BarLL.h"
#include "Surface.h"

class TBarcode;

// A printer page as the commands use it.
class TPrintPage {
 public:
  virtual ~TPrintPage() = default;
  virtual TCanvas& Canvas() = 0;
  // Where the printable area's top-left corner lies on the paper, in device pixels.
  virtual QPoint PrintingOffset() const = 0;
  // The device point where logical (0, 0) lies.
  virtual void SetViewportOrigin(QPoint Origin) = 0;
  virtual void SetFontInPoints(const std::string& Face, int Points) = 0;
};

// The layouts, on any page. Each returns what it covers of the paper, in device pixels
// from the paper's corner.
QRect PrintCurrentBarcodeOn(TPrintPage& Page, TBarcode& Barcode);
QRect PrintTestPageOn(TPrintPage& Page, TBarcode& Temporary);

// What a layout would lose off a sheet of PaperMM millimetres at Resolution: why it does
// not fit, naming both sizes, or nothing when it fits. TestPage words it for the test page.
std::optional<QString> PaperOverflow(const QRect& Covered, TResolution Resolution, QSizeF PaperMM,
                                     bool TestPage);

// There is no default printer to print to: the window offers its print dialog instead.
class ENoDefaultPrinter : public EOverflow {
 public:
  using EOverflow::EOverflow;
};

// The test page's own barcode, as the test page prints it.
void SetUpTestPageBarcode(TBarcode& Temporary);

// The commands: one job of one page on the system's default printer, no dialog. What
// does not fit the paper is refused before a job exists, never cut off.
void PrintCurrentBarcode(TBarcode& Barcode);
void PrintTestPage();
