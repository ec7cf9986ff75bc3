// Where a barcode goes on a label: the label (or sheet) is the page, W × H millimetres;
// the barcode is its drawing with the quiet zones that the other outputs give it, at the
// printer's resolution; its place is given in millimetres or is the label's centre. What
// does not fit is refused, never cut. Plain geometry, with no printer and no widget: the
// command line's print and the window's print dialog place labels alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "BarLL.h"
#include "PaperSettings.h"
#include "Surface.h"

struct TMillimetres {
  long double Width = 0;
  long double Height = 0;
};

// A point on the label in millimetres from its top-left corner, across and down.
struct TLabelPoint {
  long double X = 0;
  long double Y = 0;
};

struct TLabelSettings {
  TMillimetres Size;
  // The top-left corner of the barcode with its quiet zones (the corner of the picture
  // the file outputs make: the light around the bars counts to the barcode); none: the
  // barcode is centred on the label.
  std::optional<TLabelPoint> At;
};

// The barcode on the label, in millimetres and in the units of Resolution (a printer's
// dots, or the micrometres of a module kept at its true size).
struct TLabelPlacement {
  TMillimetres Label;
  TMillimetres Barcode;
  TLabelPoint At;               // the barcode's top-left corner
  TResolution Resolution;       // of the units below
  std::int32_t Left = 0;        // the barcode's top-left corner in units,
  std::int32_t Top = 0;         //   nearest to At
  std::int32_t PageWidth = 0;   // the label in whole units, rounded down: the
  std::int32_t PageHeight = 0;  //   barcode's units never reach past it
};

// Why a barcode does not fit its label, for a message of the caller's own words.
struct TLabelOverflow {
  TMillimetres Barcode;
  TMillimetres Label;
  std::optional<TLabelPoint> At;  // none: larger than the label wherever it goes
  bool PastRight = false;         // else past the bottom edge
  long double OverhangMM = 0;
};

// A barcode that does not fit its label: the message names both sizes.
class ELabelOverflow : public EOverflow {
 public:
  ELabelOverflow(const std::string& Message, const TLabelOverflow& Facts)
      : EOverflow(Message), FFacts(Facts) {}
  const TLabelOverflow& Facts() const { return FFacts; }

 private:
  TLabelOverflow FFacts;
};

// The barcode of Size units at Resolution placed on Label. Raises ELabelOverflow when it
// is larger than the label ("the barcode is 190.2 × 25.9 mm, larger than the 100 × 50 mm
// label"), or when at its place it runs past an edge ("the barcode is 40 × 20.3 mm: at
// 20, 5 mm from the top-left corner it runs 10 mm past the right edge of the 50 × 30 mm
// label"). The barcode fits exactly when its last unit ends on the label's edge.
TLabelPlacement PlaceOnLabel(const TLabelSettings& Label, TSize Size, TResolution Resolution);

// The size of the drawing of Params with its quiet zones, as the file outputs make it
// (RenderBarcode in RenderJob.h), in units of Resolution with a printer of Dpi. Text is
// measured with its font: needs a GUI application when Params draws text. Errors of Encode
// propagate.
TSize PaperDrawingSize(const TBarcodeParams& Params, const TPaperSettings& Paper,
                       TResolution Resolution, int Dpi);

// "50 × 30 mm", "190.2 × 25.9 mm": whole millimetres as such, others to a tenth (to a
// hundredth with Decimals 2).
std::string MillimetresText(TMillimetres Size, int Decimals = 1);
// "3.85": a length in millimetres as MillimetresText writes it.
std::string MillimetresNumber(long double Millimetres, int Decimals = 1);
