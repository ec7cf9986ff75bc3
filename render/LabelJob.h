// One label made into the PDF a printer is given: the page is the label, the barcode is
// the picture the file outputs make (RenderJob.h), at its place on it (LabelLayout.h).
#pragma once

#include <QByteArray>
#include <string>
#include <vector>

#include "BarLL.h"
#include "LabelLayout.h"
#include "PaperSettings.h"

struct TLabelJob {
  TBarcodeParams Params;  // resolved
  int Dpi = 0;            // the printer's
  TPaperSettings Paper;
  TLabelSettings Label;
};

struct TLabelPdf {
  QByteArray Bytes;
  TLabelPlacement Placement;
  std::vector<std::string> Warnings;  // of --check, as RenderBarcode gives them
};

// The label as one PDF page. The barcode is drawn in the units its PDF file would have
// (the printer's dots, or micrometres for a module at its true size) with the same quiet
// zones; --check scans it as RenderBarcode does. Needs a GUI application (fonts). Raises
// ELabelOverflow when it does not fit; errors of the drawing and ECheckFailed propagate.
TLabelPdf RenderLabelPdf(const TLabelJob& Job);
