// The light margins a scanner needs on either side of a symbol, in modules of its narrow
// width. Output made for paper puts them around the bars; the window's bitmap keeps its own
// fixed margin.
#pragma once

#include <cstdint>

#include "BarLL.h"

struct TQuietZone {
  std::int32_t Left = 0;
  std::int32_t Right = 0;
  // False for the postal marks: their clear space is set by the mail piece's rules in
  // inches, not in modules of the mark, so the caller keeps its own margin.
  bool Standard = false;
};

// The quiet zone a symbology's standard asks for. With an add-on (EAN-13, UPC-A) the right
// zone is the add-on's own, after its last bar; the gap between symbol and add-on belongs to
// the symbol's layout.
TQuietZone StandardQuietZone(btCodeTypes CodeType, bool WithAddOn);

// Where the bars of an encoded linear symbol lie in its own drawing, in modules. A quiet
// zone is measured from the outermost bars, so what output must add to reach one is the
// zone less the light the drawing has there already: its layout's margin and any light
// modules at either end of the module array (an add-on ends in one).
struct TBarExtent {
  std::int32_t Margin = 0;       // the layout's light margin on either side
  std::int32_t FirstBar = 0;     // index of the first dark module
  std::int32_t EndOfBars = 0;    // one past the last dark module
  std::int32_t ModuleCount = 0;

  std::int32_t LightBefore() const { return Margin + FirstBar; }
  std::int32_t LightAfter() const { return Margin + ModuleCount - EndOfBars; }
};

// Encoded must have a linear layout (every symbology but the postal marks).
TBarExtent BarExtent(const TLLBarcode& Encoded);
