// What output made for paper asks of a drawing beyond the barcode's own parameters: the
// printer's dots, the quiet zones and the scan check.
#pragma once

#include <cstdint>
#include <optional>

#include "PrintLimits.h"

// Output made for paper: sizes in millimetres, the printer's dots, quiet zones, a scan
// check. Resolve turns the sizes into the parameters' own.
struct TPaperSettings {
  std::optional<long double> XDimensionMM;  // --x-dim
  std::optional<long double> BarHeightMM;   // --height-mm
  bool Snap = false;                        // the module a whole number of dots at --dpi
  bool NoSnap = false;                      // a ZPL label's module kept at its true size
  std::optional<int> InkSpreadUM;           // --ink-spread, micrometres
  std::optional<int> QuietZoneModules;      // none: the symbology's standard; "none" is 0
  bool Check = false;                       // scan what was drawn before writing it
  bool CheckStrict = false;                 // and fail what lies outside the GS1 tables
  std::optional<TApplication> Application;  // none: the symbology's usual one

  // After Resolve: the module in dots at --dpi when snapped (Snap), the ink spread in dots.
  std::int32_t SnappedDots = 0;
  std::int32_t SpreadDots = 0;
};
