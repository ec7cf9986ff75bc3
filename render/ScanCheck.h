// Reading barcodes back with an independent reader (zxing-cpp): the --check of a drawing
// against the data it should carry, and the check command's look at any image file
// (which CheckedImage.h loads).
#pragma once

#include <QImage>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BarLL.h"
#include "PaperLayout.h"

// A drawing that does not scan, or scans as other data: the row fails with this message.
class ECheckFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TReadSymbol {
  bool Found = false;
  std::string Symbology;  // the reader's name: "EAN-13", "Code128", ...
  std::string Text;       // UTF-8; an EAN/UPC add-on follows after a space
  double ModulePixels = 0;  // the narrow module measured along the scan line; 0 unknown
  // The symbol marks its data as GS1 element strings (a Code 128 that starts with FNC1);
  // Text then has a group separator (0x1D) where an FNC1 ends a field.
  bool GS1 = false;
};

// Reads Image. Only Type's symbology is looked for when given (an EAN-13 beginning with 0
// would otherwise be a UPC-A), and an add-on is read where there is one. An image that
// could not be scanned at all is an error, never a symbol not found: std::bad_alloc when
// memory runs out, std::invalid_argument for a null Image.
TReadSymbol ReadSymbol(const QImage& Image, std::optional<btCodeTypes> Type);

// --check of Image, the drawing of Params. Where says how it was drawn ("X = 1 dot at 96
// dpi") for the message of a drawing that does not scan. Raises ECheckFailed, or
// std::runtime_error when memory runs out to scan it (which is no failed scan); returns the
// warnings: a quiet zone below the standard, a symbology the reader does not know. What
// the library changed in the text is the caller's to tell, scanned or not.
// Whether the quiet zones drawn are below the standard's, and the sentence that says so
// ("quiet zones of 0 and 0 modules, below the standard's 7 and 7").
bool BelowStandard(const TQuietZoneShortfall& Zone);
std::string QuietZoneSentence(const TQuietZoneShortfall& Zone);

std::vector<std::string> CheckDrawing(const QImage& Image, const TBarcodeParams& Params,
                                      const TQuietZoneShortfall& Zone, const std::string& Where);
