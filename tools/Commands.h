// What mervane-cli does once its command line is understood.
#pragma once

#include <QString>
#include <ostream>

#include "BarLL.h"

// Encodes and prints the three lines "symbol: S", "modules: 0101...", "count: N".
// Errors of Encode propagate before anything is printed.
void DumpEncoding(TBarcodeParams Params, std::ostream& Out);

// Renders the barcode at Resolution with a 10-pixel margin and writes it to FileName, BMP
// or PNG by its extension. Needs a GUI application; errors of the drawing and of the file
// propagate, and a failed write leaves an existing file as it was.
void WriteBarcodeImage(const TBarcodeParams& Params, TResolution Resolution,
                       const QString& FileName);
