// The barcode as a picture: drawn twice into a fresh white image, once to learn its size
// and once for real, with a white margin on every side. Serves the clipboard, bitmap
// files and the command-line tool alike.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>

#include "BarLL.h"
#include "QtSurface.h"

// Draws on Canvas with the top-left corner at (X, Y) and reports the output size.
using TDrawCallback =
    std::function<void(TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size)>;

// An RGB32 image of (2 * Margin + width) x (2 * Margin + height) pixels, white but for the
// drawing at (Margin, Margin), whose surface reports Resolution (also in the measuring
// pass, which draws on an empty image). Errors of Draw propagate from the measuring pass,
// before any image exists; a size no image can have raises EOverflow.
QImage RenderBitmap(const TDrawCallback& Draw, std::int32_t Margin, TResolution Resolution);
