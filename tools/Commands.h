// What mervane-cli does once its command line is understood, beyond rendering.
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
