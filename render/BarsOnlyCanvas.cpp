#include "BarsOnlyCanvas.h"

#include "BarLL.h"

bool DrawsWithoutFonts(const TBarcodeParams& Params) {
  return !Params.HumanReadable && Params.CodeAddon[0] == '\0';
}
