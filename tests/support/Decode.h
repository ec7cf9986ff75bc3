// Scanning what we encode and draw with an independent reader (zxing-cpp), so that a
// symbol is checked against what a real scanner makes of it, not against our own tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "BarLL.h"

class QImage;

// What the reader found: its name of the symbology ("EAN-13", "Code128", ...) and the
// decoded text; both empty when nothing was found.
struct TScanResult {
  std::string Format;
  std::string Text;
  std::string SymbologyIdentifier;  // "]C1" for GS1-128, "]C0" for plain Code 128, ...
};

// Hints for the reader, chosen by symbology: only that symbology is looked for, an
// EAN/UPC add-on is required when one is expected and still read when not (so a stray
// add-on shows up in the text), Codabar keeps its start and stop letters, Code 39 is read
// plain (no extended mode, no check character).
struct TScanOptions {
  btCodeTypes CodeType = EAN_8;
  bool AddOn = false;
};

// Scans an image of any pixel format; tries all four orientations.
TScanResult ScanImage(const QImage& Image, const TScanOptions& Options);

// Renders Modules[0, Count) into a grey image, PixelsPerModule pixels per module, with
// quiet zones of QuietModules modules on both sides, and scans it.
TScanResult ScanModules(const std::uint8_t* Modules, std::int32_t Count,
                        const TScanOptions& Options, int PixelsPerModule = 3,
                        int QuietModules = 12);

// The same for a module string of '0' and '1' characters (hand-made test patterns).
TScanResult ScanModuleString(std::string_view Modules, const TScanOptions& Options);

// The module array of an encoded barcode, with the options taken from its parameters.
TScanResult ScanEncoded(const TLLBarcode& Barcode);

// What the reader makes of a matrix symbol's modules: drawn PixelsPerModule pixels to a
// module in a quiet zone of QuietModules, read as a QR Code.
struct TMatrixScan {
  bool Found = false;
  std::string Text;                  // UTF-8, after the character set or ECI is applied
  std::string Bytes;                 // the data bytes as the symbol carries them
  std::string SymbologyIdentifier;   // "]Q1" plain, "]Q3" GS1
  std::string Level;                 // "L", "M", "Q" or "H"
  bool HasEci = false;
};
TMatrixScan ScanQrMatrix(const std::uint8_t* Modules, std::int32_t Columns, std::int32_t Rows,
                         int PixelsPerModule = 3, int QuietModules = 4);

// The same for a Data Matrix symbol (square or rectangular): drawn into a quiet zone,
// read as a Data Matrix. Level stays empty.
TMatrixScan ScanDataMatrixModules(const std::uint8_t* Modules, std::int32_t Columns, std::int32_t Rows,
                                  int PixelsPerModule = 4, int QuietModules = 2);
