// The barcode as a vector picture, SVG or PDF, of the same size and margin as the bitmap:
// bars as rectangles and text as the glyphs' outlines, so that neither depends on the
// fonts of the program that opens the file.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "BitmapRender.h"

// Format is "svg" or "pdf". Needs a GUI application (fonts); errors of Draw propagate.
QByteArray RenderVector(const TDrawCallback& Draw, std::int32_t Margin, TResolution Resolution,
                        const QByteArray& Format);
