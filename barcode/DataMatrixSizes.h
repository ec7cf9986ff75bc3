// Data Matrix ECC 200 symbol sizes: the attributes every part of the encoder reads (data
// capacity, error correction, blocks, data regions), as constant data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace datamatrix {

enum class TShape : std::uint8_t {
  Square,
  Rectangular,
  Extended,  // the rectangular extension (DMRE)
};

struct TSymbolSize {
  std::uint8_t Rows = 0;
  std::uint8_t Columns = 0;
  // One data region, without its finder and timing border.
  std::uint8_t RegionRows = 0;
  std::uint8_t RegionColumns = 0;
  // Data regions down and across.
  std::uint8_t RegionsDown = 1;
  std::uint8_t RegionsAcross = 1;
  std::uint16_t DataCodewords = 0;
  std::uint16_t ErrorCodewords = 0;
  // Interleaved Reed-Solomon blocks; each carries ErrorCodewords / Blocks check codewords.
  std::uint8_t Blocks = 1;
  TShape Shape = TShape::Square;

  constexpr int MappingRows() const { return RegionRows * RegionsDown; }
  constexpr int MappingColumns() const { return RegionColumns * RegionsAcross; }
  constexpr int ErrorCodewordsPerBlock() const { return ErrorCodewords / Blocks; }
};

constexpr std::size_t SizeCount = 48;

// ISO/IEC 16022:2006 Table 7 (ECC 200 symbol attributes): the 24 square sizes, then
// the 6 rectangular ones; ISO/IEC 21471:2020, its table of symbol attributes: the 18 sizes of
// the rectangular extension (DMRE). Rows x columns with finder and timing pattern; data region;
// regions down x across; data codewords, error correction codewords, interleaved blocks.
inline constexpr std::array<TSymbolSize, SizeCount> Sizes = {{
    {10, 10, 8, 8, 1, 1, 3, 5, 1, TShape::Square},
    {12, 12, 10, 10, 1, 1, 5, 7, 1, TShape::Square},
    {14, 14, 12, 12, 1, 1, 8, 10, 1, TShape::Square},
    {16, 16, 14, 14, 1, 1, 12, 12, 1, TShape::Square},
    {18, 18, 16, 16, 1, 1, 18, 14, 1, TShape::Square},
    {20, 20, 18, 18, 1, 1, 22, 18, 1, TShape::Square},
    {22, 22, 20, 20, 1, 1, 30, 20, 1, TShape::Square},
    {24, 24, 22, 22, 1, 1, 36, 24, 1, TShape::Square},
    {26, 26, 24, 24, 1, 1, 44, 28, 1, TShape::Square},
    {32, 32, 14, 14, 2, 2, 62, 36, 1, TShape::Square},
    {36, 36, 16, 16, 2, 2, 86, 42, 1, TShape::Square},
    {40, 40, 18, 18, 2, 2, 114, 48, 1, TShape::Square},
    {44, 44, 20, 20, 2, 2, 144, 56, 1, TShape::Square},
    {48, 48, 22, 22, 2, 2, 174, 68, 1, TShape::Square},
    {52, 52, 24, 24, 2, 2, 204, 84, 2, TShape::Square},
    {64, 64, 14, 14, 4, 4, 280, 112, 2, TShape::Square},
    {72, 72, 16, 16, 4, 4, 368, 144, 4, TShape::Square},
    {80, 80, 18, 18, 4, 4, 456, 192, 4, TShape::Square},
    {88, 88, 20, 20, 4, 4, 576, 224, 4, TShape::Square},
    {96, 96, 22, 22, 4, 4, 696, 272, 4, TShape::Square},
    {104, 104, 24, 24, 4, 4, 816, 336, 6, TShape::Square},
    {120, 120, 18, 18, 6, 6, 1050, 408, 6, TShape::Square},
    {132, 132, 20, 20, 6, 6, 1304, 496, 8, TShape::Square},
    {144, 144, 22, 22, 6, 6, 1558, 620, 10, TShape::Square},
    {8, 18, 6, 16, 1, 1, 5, 7, 1, TShape::Rectangular},
    {8, 32, 6, 14, 1, 2, 10, 11, 1, TShape::Rectangular},
    {12, 26, 10, 24, 1, 1, 16, 14, 1, TShape::Rectangular},
    {12, 36, 10, 16, 1, 2, 22, 18, 1, TShape::Rectangular},
    {16, 36, 14, 16, 1, 2, 32, 24, 1, TShape::Rectangular},
    {16, 48, 14, 22, 1, 2, 49, 28, 1, TShape::Rectangular},
    {8, 48, 6, 22, 1, 2, 18, 15, 1, TShape::Extended},
    {8, 64, 6, 14, 1, 4, 24, 18, 1, TShape::Extended},
    {8, 80, 6, 18, 1, 4, 32, 22, 1, TShape::Extended},
    {8, 96, 6, 22, 1, 4, 38, 28, 1, TShape::Extended},
    {8, 120, 6, 18, 1, 6, 49, 32, 1, TShape::Extended},
    {8, 144, 6, 22, 1, 6, 63, 36, 1, TShape::Extended},
    {12, 64, 10, 14, 1, 4, 43, 27, 1, TShape::Extended},
    {12, 88, 10, 20, 1, 4, 64, 36, 1, TShape::Extended},
    {16, 64, 14, 14, 1, 4, 62, 36, 1, TShape::Extended},
    {20, 36, 18, 16, 1, 2, 44, 28, 1, TShape::Extended},
    {20, 44, 18, 20, 1, 2, 56, 34, 1, TShape::Extended},
    {20, 64, 18, 14, 1, 4, 84, 42, 1, TShape::Extended},
    {22, 48, 20, 22, 1, 2, 72, 38, 1, TShape::Extended},
    {24, 48, 22, 22, 1, 2, 80, 41, 1, TShape::Extended},
    {24, 64, 22, 14, 1, 4, 108, 46, 1, TShape::Extended},
    {26, 40, 24, 18, 1, 2, 70, 38, 1, TShape::Extended},
    {26, 48, 24, 22, 1, 2, 90, 42, 1, TShape::Extended},
    {26, 64, 24, 14, 1, 4, 118, 50, 1, TShape::Extended},
}};

// The placement fills the mapping matrix with eight modules a codeword; where the area is
// not a multiple of eight, the four modules left at the corner are the fixed pattern
// (ISO/IEC 16022:2006 Annex F), so the codewords are the area's eighth, rounded down.
// Every border is a finder and timing line, two modules a region.
constexpr bool SizesConsistent() {
  for (const TSymbolSize& Size : Sizes) {
    const int Area = Size.MappingRows() * Size.MappingColumns();
    if (Area / 8 != Size.DataCodewords + Size.ErrorCodewords) return false;
    if (Size.Rows != Size.MappingRows() + 2 * Size.RegionsDown) return false;
    if (Size.Columns != Size.MappingColumns() + 2 * Size.RegionsAcross) return false;
    if (Size.ErrorCodewords % Size.Blocks != 0) return false;
  }
  return true;
}
static_assert(SizesConsistent(), "a Data Matrix size is mistyped");

constexpr std::size_t MaxDataCodewords = 1558;
constexpr std::size_t MaxCodewords = 1558 + 620;
constexpr int MaxSide = 144;
constexpr int MaxMappingSide = 132;

// The size Rows x Columns, or nullptr.
constexpr const TSymbolSize* FindSize(int Rows, int Columns) {
  for (const TSymbolSize& Size : Sizes) {
    if (Size.Rows == Rows && Size.Columns == Columns) return &Size;
  }
  return nullptr;
}

}  // namespace datamatrix
