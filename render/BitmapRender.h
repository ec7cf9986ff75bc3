// The barcode as a picture: drawn once on a surface that measures it, and its calls made
// again into a fresh white image of that size, with a white margin on every side. Serves
// the clipboard, bitmap files and the command-line tool alike.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>

#include "BarLL.h"
#include "QtSurface.h"

// The most pixels a picture of one barcode may have: larger ones would need more memory
// than one barcode may take. A drawing beyond it raises EOverflow.
constexpr std::int64_t MaxBitmapPixels = std::int64_t{1} << 28;

// Draws on Canvas with the top-left corner at (X, Y) and reports the output size.
using TDrawCallback =
    std::function<void(TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size)>;

// An image of (2 * Margin + width) x (2 * Margin + height) pixels, white but for the
// drawing at (Margin, Margin), whose surface reports Resolution. Draw runs once, on an
// empty image that measures; the image gets the calls it made. Errors of Draw propagate
// from that pass, before any image exists; a size no image can have raises EOverflow.
//
// Format is Format_RGB32, or Format_Grayscale8 for a picture that becomes a grey file (a
// quarter of the bytes to write): then each pixel is the grey of the RGB32 drawing's, and
// a drawing a grey image cannot hold exactly (colour, text only a painter can write) comes
// back as RGB32 instead.
QImage RenderBitmap(const TDrawCallback& Draw, std::int32_t Margin, TResolution Resolution,
                    QImage::Format Format = QImage::Format_RGB32);
