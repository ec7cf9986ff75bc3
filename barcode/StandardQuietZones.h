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

// The quiet zone a symbology's standard asks for. With an add-on (EAN-13, UPC-A) the right zone is the
// add-on's own, after its last bar; the gap between symbol and add-on belongs to the
// symbol's layout.
TQuietZone StandardQuietZone(btCodeTypes CodeType, bool WithAddOn);
