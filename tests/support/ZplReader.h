// Reads ZPL II labels as a printer would take them, for the tests: the commands mervane
// writes (^XA, ^PW, ^LL, ^FO, ^GFA, ^FS, ^PQ, ^XZ), each graphic field's data expanded from
// either compressed form with its counts and, for Z64, its CRC checked. Written apart from
// the writer, from the ZPL II programming guide's ^GF command and its sections
// "Alternative Data Compression Scheme for ~DG and ~DB Commands" and "ZB64 Encoding and
// Compression": anything else, or anything that does not add up, is refused.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class EZplMalformed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TZplDataForm { Z64, CompressedAscii };

struct TZplGraphicRead {
  std::int32_t X = 0;  // ^FO
  std::int32_t Y = 0;
  TZplDataForm Form = TZplDataForm::CompressedAscii;
  std::int32_t BytesPerRow = 0;
  std::int32_t Rows = 0;
  std::vector<std::uint8_t> Bytes;  // Rows x BytesPerRow, the high bit the leftmost dot, 1 printed
};

struct TZplLabelRead {
  std::int32_t Width = 0;   // ^PW
  std::int32_t Length = 0;  // ^LL
  std::int32_t Copies = 0;  // ^PQ
  std::vector<TZplGraphicRead> Graphics;
  std::vector<std::uint8_t> Dots;  // Width x Length, 1 printed: the fields placed on the label

  bool Printed(std::int32_t X, std::int32_t Y) const {
    return Dots[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) +
                static_cast<std::size_t>(X)] != 0;
  }
};

// Every label of Text, in order. Raises EZplMalformed naming what is wrong: an unknown
// command, a label without ^PW, ^LL, ^PQ or ^XZ, a field without ^FO or ^FS, counts that
// disagree, a repeat count or a row mark out of place, data short of the rows or beyond
// them, bad base64, a wrong CRC, a zlib stream that does not inflate to the count, a
// printed dot off the label.
std::vector<TZplLabelRead> ReadZplLabels(std::string_view Text);
