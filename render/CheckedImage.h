// The picture the check command scans: the one file it is named, read as a PNG, a BMP or
// an SVG within a budget of pixels, whatever the file claims to be. Reading it never
// waits on anything but the file, never reads another, and a picture that cannot be read
// is an error of its own, never a scan that found nothing.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "BitmapRender.h"

// The file cannot be read as a picture to scan; the message is the reason alone ("not a
// regular file", "too large: 32000 × 32000 pixels, ..."), without the file's name.
class EUnreadableImage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most pixels the check decodes or draws an SVG into. mervane's own pictures stop at
// MaxBitmapPixels (2^28): the largest it writes at 1200 dpi measured 56267 × 4412 = 248
// million pixels (a Code 93 of 106 symbol characters, X = 1 mm, 80 mm bars, quiet zones of
// 100 modules). A quarter more than that limit, so that every picture mervane writes passes
// with room to spare; its memory (a byte a pixel when grey, four for a BMP) stays near a
// gigabyte, where an SVG that declares 8000 × 8000 pixels (32000 × 32000 drawn) took six.
constexpr std::int64_t MaxCheckedPixels = MaxBitmapPixels + MaxBitmapPixels / 4;
static_assert(MaxCheckedPixels > MaxBitmapPixels,
              "every picture mervane writes must pass the check");

// The file Name as an image to scan: a PNG or BMP by its first bytes, else an SVG when the
// name ends in ".svg", drawn at four times its own size (its millimetres at about 360
// dpi) in grey. Raises EUnreadableImage when the file is not a regular one, is none of
// those, is larger than MaxCheckedPixels, is an SVG that SvgRefusal refuses (SvgScreen.h),
// or its pixels cannot be had (out of memory).
QImage LoadCheckedImage(const QString& Name);

// The picture and the size of its pixels on paper, where the file says it: a PNG's pHYs
// in pixels per metre, a BMP's pixels per metre, an SVG whose width is in millimetres, a
// PDF, whose first page is drawn at PdfDotsPerInch.
struct TCheckedImage {
  QImage Image;
  double PixelsPerMM = 0;  // 0: the file does not say
};
constexpr int PdfDotsPerInch = 600;

// A PDF's first page drawn at DotsPerInch in grey, on white, within MaxPixels; or the
// reason it cannot be. The drawing of PDFs is a library of its own (PdfPage.h), which only
// the program that reads them loads.
struct TPdfPage {
  QImage Image;
  std::string Refusal;
};
using TPdfPageDrawer = TPdfPage (*)(const QByteArray& Pdf, int DotsPerInch, std::int64_t MaxPixels);

// LoadCheckedImage's picture with its pixel size; a PDF too, its first page drawn by
// DrawPdfPage (none: PDFs are refused). Raises EUnreadableImage as LoadCheckedImage does,
// and for a PDF that cannot be read.
TCheckedImage LoadCheckedPicture(const QString& Name, TPdfPageDrawer DrawPdfPage);

// The size of a pixel as the file's own bytes give it, in pixels per millimetre, 0 where
// they do not: a PNG's pHYs before its image data, a BMP's information header (both read
// from the open file Descriptor), an SVG's root width in millimetres (at the scale the
// check draws it).
double PngPixelsPerMM(int Descriptor);
double BmpPixelsPerMM(int Descriptor);
double SvgPixelsPerMM(const QByteArray& Svg);
