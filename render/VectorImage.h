// The barcode as a vector picture, SVG or PDF, of the same size and margin as the bitmap:
// bars as rectangles and text as the glyphs' outlines, so that neither depends on the
// fonts of the program that opens the file.
#pragma once

#include <QByteArray>
#include <QSizeF>
#include <cstdint>

#include "BitmapRender.h"

// Format is "svg" or "pdf". Needs a GUI application (fonts); errors of Draw propagate.
QByteArray RenderVector(const TDrawCallback& Draw, std::int32_t Margin, TResolution Resolution,
                        const QByteArray& Format);

// A PDF of one page of PageMM millimetres (a label: the page is what the printer is given
// of it) with the drawing's top-left corner at (Left, Top) in units of Resolution, white
// elsewhere. Its box is whole points, the nearest to PageMM: within 0.18 mm of it. Needs a
// GUI application (fonts); errors of Draw propagate.
QByteArray RenderPdfPage(const TDrawCallback& Draw, std::int32_t Left, std::int32_t Top, QSizeF PageMM,
                         TResolution Resolution);
