// What mervane-cli does once its command line is understood.
#pragma once

#include <QByteArray>
#include <ostream>

#include "BarLL.h"
#include "DrawSettings.h"

// Encodes and prints the three lines "symbol: S", "modules: 0101...", "count: N".
// Errors of Encode propagate before anything is printed.
void DumpEncoding(TBarcodeParams Params, std::ostream& Out);

// The format an output is written in: the one asked for, else the name's extension, else
// PNG (standard output).
QByteArray OutputFormat(const TDrawSettings& Settings);

// Whether drawing Params in Format needs fonts, and so a GUI application.
bool NeedsFonts(const TBarcodeParams& Params, const QByteArray& Format);

// The barcode at Resolution with a 10-pixel white margin, as the bytes of a file of Format
// ("png", "bmp", "svg" or "pdf"). Errors of the drawing propagate.
QByteArray RenderBarcode(const TBarcodeParams& Params, TResolution Resolution,
                         const QByteArray& Format);
