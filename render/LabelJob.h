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

// A label's file for the printer: its bytes, where the barcode lies on it, the warnings.
struct TLabelFile {
  QByteArray Bytes;
  TLabelPlacement Placement;
  std::vector<std::string> Warnings;  // of --check, as RenderBarcode gives them
};

// The label as one PDF page. The barcode is drawn in the units its PDF file would have
// (the printer's dots, or micrometres for a module at its true size) with the same quiet
// zones; --check scans it as RenderBarcode does. Needs a GUI application (fonts). Raises
// ELabelOverflow when it does not fit; errors of the drawing and ECheckFailed propagate.
TLabelFile RenderLabelPdf(const TLabelJob& Job);

// The label in ZPL for a thermal printer that takes it raw: the picture in the printer's
// dots (the module snapped to them unless the job's paper settings keep it true) placed as
// on the PDF label, ^PW/^LL the label in whole dots, ^PQ the copies, which the printer
// makes. Raises ELabelOverflow as RenderLabelPdf does.
TLabelFile RenderLabelZpl(const TLabelJob& Job, int Copies);
