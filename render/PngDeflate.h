// The zlib stream of a PNG's image data, by whichever compressor TPngSettings names. Each
// thread keeps its compressors' state from one picture to the next: setting one up costs
// more than compressing a barcode's few kilobytes of rows.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "PngFile.h"

// Appends to Out the zlib stream (RFC 1950) of Count bytes at Data, rows of Stride bytes;
// Repeats says for each row whether it is the row before again, byte for byte. Raises
// EOverflow for a level the compressor does not have.
void AppendDeflated(QByteArray& Out, const std::uint8_t* Data, std::size_t Count, std::size_t Stride,
                    const std::vector<bool>& Repeats, TPngCompressor Compressor, int Level);
