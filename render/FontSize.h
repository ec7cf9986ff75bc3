// Finding the em of a font for a cell height (ascent plus descent) by measuring. Qt sizes
// fonts by their em, the renderer by their cell; the two are proportional only roughly
// (rounding, hinting), and not at all for a bitmap font, whose cell keeps the height of
// its own strike whatever em is asked for. The search takes a number of measurements
// that grows with the logarithm of its distance from the first guess, never with the em.
#pragma once

#include <functional>

// Ems beyond this are never tried. Qt's font metrics overflow a little above it (an em of
// about 18 000 pixels reports a negative height for a face with Arial's metrics), and no
// barcode text comes near it.
constexpr int LargestEm = 1 << 14;

// The cell height, in whole pixels, of the face at an em of so many pixels.
using TCellOfEm = std::function<int(int Em)>;

// The em whose cell fits CellHeight: the largest em whose cell is at most CellHeight, as
// long as the cell grows with the em. When the cell stops growing (twice the em gives no
// taller cell) before it outgrows CellHeight, the smallest em that reaches that last cell,
// so that the font keeps its own size. 1 when no em fits; at most LargestEm. The search
// starts where the cell of a large reference em points to.
int EmForCell(int CellHeight, const TCellOfEm& CellOf);
