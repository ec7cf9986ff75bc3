// A zlib stream for a PNG's filtered rows, written directly. In a barcode's picture a
// byte nearly always equals the one before it (a bar, a white gap, the zeros of the "up"
// filter) or the one a row above (a row repeating its predecessor): looking at those two
// places only, with word-wide comparisons, finds almost every repeat a general
// compressor would, at a fraction of its time, and codes made for the picture's own
// symbols (one dynamic Huffman block) take what the fixed codes of RunDeflate.h wasted.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

// Appends to Out the zlib stream (RFC 1950, one dynamic block of RFC 1951) of Count bytes
// at Data, which are rows of Stride bytes each (any Stride: beyond deflate's 32 KiB window
// only repeats of the byte before are looked for). Repeats, when given, holds for each row
// whether its bytes are those of the row before, which then are not compared again: the
// stream is the same as without it.
void AppendRowDeflated(QByteArray& Out, const std::uint8_t* Data, std::size_t Count, std::size_t Stride,
                       const std::vector<bool>* Repeats = nullptr);
