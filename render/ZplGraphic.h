// A picture as a ZPL II graphic field (^GFA): the printer's dots one bit each, a row of
// whole bytes, in one of the two compressed forms that every ZPL printer reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PngFile.h"

// Dots in rows of whole bytes, the leftmost dot of a byte its highest bit, 1 a printed
// (black) dot; the bits past Width in a row's last byte are 0.
struct TDotRows {
  std::int32_t Width = 0;  // in dots
  std::int32_t Height = 0;
  std::vector<std::uint8_t> Bytes;  // Height rows of BytesPerRow() bytes

  std::size_t BytesPerRow() const { return (static_cast<std::size_t>(Width) + 7) / 8; }
  const std::uint8_t* Row(std::int32_t Y) const {
    return Bytes.data() + static_cast<std::size_t>(Y) * BytesPerRow();
  }
};

enum class TGraphicForm {
  Smaller,          // whichever of the two below is shorter for this picture
  Z64,              // ":Z64:", base64 of the zlib stream, ":" and the CRC
  CompressedAscii,  // hexadecimal with repeat counts and row marks
};

// The field's data in each form, without the command and its counts. Z64's zlib stream is
// by default the PNG files' row compressor's, which finds a barcode's repeated rows and
// runs: as small as libdeflate's strongest level within 3 % (smaller than its levels 6
// and 9), in a twentieth to a hundredth of its time (bench/zpl_bench.cpp); any of the
// PNG writer's compressors can be asked for.
std::string Z64Data(const TDotRows& Dots, TPngCompressor Compressor = TPngCompressor::Rows,
                    int Level = 0);
std::string CompressedAsciiData(const TDotRows& Dots);

// "^GFA,total,total,bytesPerRow,data": the field in Form (the shorter for Smaller).
std::string GraphicField(const TDotRows& Dots, TGraphicForm Form = TGraphicForm::Smaller);

// The CRC ZPL puts after a Z64 field's data: CRC-16 with the polynomial x^16 + x^12 +
// x^5 + 1 (0x1021), initial value 0, not reflected, no final XOR, over the base64 text.
std::uint16_t ZplCrc16(std::string_view Text);
