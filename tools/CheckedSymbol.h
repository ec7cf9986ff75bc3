// What the check command says of a symbol it read: its symbology by the name people use
// (a GS1 one as GS1-128, GS1 QR or GS1 DataMatrix), its data (a GS1 element string in
// brackets) and its module in millimetres where the picture says how large it is.
#pragma once

#include <string>

#include "ScanCheck.h"

struct TNamedSymbol {
  std::string Symbology;
  std::string Data;
  bool Bracketed = false;  // Data is the element string in brackets
};

TNamedSymbol NameSymbol(const TReadSymbol& Read);

// "0.33 mm (7.80 pixels)" where PixelsPerMM is known (not 0), else "7.80 pixels".
std::string ModuleText(double ModulePixels, double PixelsPerMM);
