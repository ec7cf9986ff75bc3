// Whether a print meets the GS1 symbol size table of its use: its X and its bar
// height against the symbology's row for the application (PrintLimits.h), as the drawing
// measures them at the printer's resolution.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "BarLL.h"
#include "PrintLimits.h"
#include "Surface.h"

struct TPrintJudgement {
  // One sentence per measure outside the table ("X 0.085 mm is below 0.264 mm, the
  // smallest for EAN-13 at the point of sale"), none when the print meets it.
  std::vector<std::string> Outside;
  // For an application the symbology's rows do not cover: the sentence that says so. A
  // symbology without rows at all (no GS1 table has it), and a Data Matrix or QR Code
  // without its GS1 option, is not judged and gets none.
  std::string NoFigures;
};

// Application: the symbology's usual one when not given. Errors of Encode propagate.
TPrintJudgement JudgePrint(const TBarcodeParams& Params, TResolution Resolution,
                           std::optional<TApplication> Application);
