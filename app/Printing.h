// The two print commands: the current barcode, and a test page of six symbologies.
// Every position is in millimetres from the paper's edges, at the printer's resolution.
#pragma once

#include <QPoint>
#include <string>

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

// The layouts, on any page.
void PrintCurrentBarcodeOn(TPrintPage& Page, TBarcode& Barcode);
void PrintTestPageOn(TPrintPage& Page, TBarcode& Temporary);

// The commands: one job of one page on the system's default printer, no dialog.
void PrintCurrentBarcode(TBarcode& Barcode);
void PrintTestPage();
