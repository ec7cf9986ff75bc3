// QR Code's tables: codewords per version, the error correction block structure, alignment
// pattern positions, character count widths, and the BCH codes of format and version
// information.
#include <array>
#include <cstddef>

#include "BarLL.h"
#include "EncoderQR.h"

namespace qr {
namespace {

// ISO/IEC 18004:2015 Table 1: the codewords of each version (index 0 unused).
constexpr std::array<int, MaxVersion + 1> TotalCodewordsTable = {
    0,    26,   44,   70,   100,  134,  172,  196,  242,  292,  346,  404,  466,  532,
    581,  655,  733,  815,  901,  991,  1085, 1156, 1258, 1364, 1474, 1588, 1706, 1828,
    1921, 2051, 2185, 2323, 2465, 2611, 2761, 2876, 3034, 3196, 3362, 3532, 3706};

// ISO/IEC 18004:2015 Annex E, Table E.1: the row/column coordinates of the alignment
// patterns' centres; every combination of two of them is a centre unless it falls on a
// finder pattern.
constexpr std::array<TAlignmentCentres, MaxVersion + 1> AlignmentTable = {{
    {{}, 0},
    {{}, 0},
    {{6, 18}, 2},
    {{6, 22}, 2},
    {{6, 26}, 2},
    {{6, 30}, 2},
    {{6, 34}, 2},
    {{6, 22, 38}, 3},
    {{6, 24, 42}, 3},
    {{6, 26, 46}, 3},
    {{6, 28, 50}, 3},
    {{6, 30, 54}, 3},
    {{6, 32, 58}, 3},
    {{6, 34, 62}, 3},
    {{6, 26, 46, 66}, 4},
    {{6, 26, 48, 70}, 4},
    {{6, 26, 50, 74}, 4},
    {{6, 30, 54, 78}, 4},
    {{6, 30, 56, 82}, 4},
    {{6, 30, 58, 86}, 4},
    {{6, 34, 62, 90}, 4},
    {{6, 28, 50, 72, 94}, 5},
    {{6, 26, 50, 74, 98}, 5},
    {{6, 30, 54, 78, 102}, 5},
    {{6, 28, 54, 80, 106}, 5},
    {{6, 32, 58, 84, 110}, 5},
    {{6, 30, 58, 86, 114}, 5},
    {{6, 34, 62, 90, 118}, 5},
    {{6, 26, 50, 74, 98, 122}, 6},
    {{6, 30, 54, 78, 102, 126}, 6},
    {{6, 26, 52, 78, 104, 130}, 6},
    {{6, 30, 56, 82, 108, 134}, 6},
    {{6, 34, 60, 86, 112, 138}, 6},
    {{6, 30, 58, 86, 114, 142}, 6},
    {{6, 34, 62, 90, 118, 146}, 6},
    {{6, 30, 54, 78, 102, 126, 150}, 7},
    {{6, 24, 50, 76, 102, 128, 154}, 7},
    {{6, 28, 54, 80, 106, 132, 158}, 7},
    {{6, 32, 58, 84, 110, 136, 162}, 7},
    {{6, 26, 54, 82, 110, 138, 166}, 7},
    {{6, 30, 58, 86, 114, 142, 170}, 7},
}};

// ISO/IEC 18004:2015 Table 9: the error correction codewords of each block, by level
// (L, M, Q, H) and version (index 0 unused).
constexpr std::array<std::array<std::uint8_t, MaxVersion + 1>, 4> EcCodewordsTable = {{
    {0,  7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0,  13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
}};

// ISO/IEC 18004:2015 Table 9: the number of error correction blocks, by level and version.
// The table's two block sizes follow from it: the codewords split as evenly as they go,
// the longer blocks last.
constexpr std::array<std::array<std::uint8_t, MaxVersion + 1>, 4> BlockCountTable = {{
    {0,  1,  1,  1,  1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7,  8,
     8,  9,  9,  10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0,  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0,  1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0,  1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
}};

// The modules left for codewords once the function patterns (finders with separators,
// timing, alignment, format and version information, the dark module) are taken: the
// codeword table must agree with the patterns placed.
constexpr int DataModules(int Version) {
  const int Size = SymbolSize(Version);
  int Modules = Size * Size - 3 * 64 - 2 * (Size - 16) - 31;
  const int Centres = static_cast<int>(AlignmentTable[static_cast<std::size_t>(Version)].Count);
  if (Centres > 0) {
    const int Patterns = Centres * Centres - 3;
    // Each pattern has 25 modules; those on the timing patterns share 5 with them.
    Modules -= Patterns * 25 - 2 * (Centres - 2) * 5;
  }
  if (Version >= 7) Modules -= 36;
  return Modules;
}

constexpr bool CodewordsAgreeWithPatterns() {
  for (int Version = MinVersion; Version <= MaxVersion; ++Version) {
    if (DataModules(Version) / 8 != TotalCodewordsTable[static_cast<std::size_t>(Version)]) {
      return false;
    }
  }
  return true;
}
static_assert(CodewordsAgreeWithPatterns(), "Table 1 and the function patterns disagree");

// Alignment centres run from 6 to the size less 7 at one spacing, but for the second gap.
constexpr bool AlignmentCentresEvenlySpaced() {
  for (int Version = 2; Version <= MaxVersion; ++Version) {
    const TAlignmentCentres& Row = AlignmentTable[static_cast<std::size_t>(Version)];
    if (Row.Count != static_cast<std::size_t>(Version / 7 + 2) || Row.Centres[0] != 6 ||
        Row.Centres[Row.Count - 1] != SymbolSize(Version) - 7) {
      return false;
    }
    const int Step = Row.Centres[Row.Count - 1] - Row.Centres[Row.Count - 2];
    for (std::size_t Index = 2; Index < Row.Count; ++Index) {
      if (Row.Centres[Index] - Row.Centres[Index - 1] != Step) return false;
    }
  }
  return true;
}
static_assert(AlignmentCentresEvenlySpaced(), "Table E.1 mistyped");

// Every block holds more codewords than its error correction codewords, as in every row of
// Table 9.
constexpr bool BlocksWellFormed() {
  for (std::size_t Level = 0; Level < 4; ++Level) {
    for (int Version = MinVersion; Version <= MaxVersion; ++Version) {
      const int Blocks = BlockCountTable[Level][static_cast<std::size_t>(Version)];
      const int Ec = EcCodewordsTable[Level][static_cast<std::size_t>(Version)];
      const int Total = TotalCodewordsTable[static_cast<std::size_t>(Version)];
      if (Blocks <= 0) return false;
      if (Total / Blocks <= Ec) return false;
    }
  }
  return true;
}
static_assert(BlocksWellFormed(), "Table 9 mistyped");

// ISO/IEC 18004:2015 Table 3: the character count indicator's bits for versions 1-9,
// 10-26 and 27-40, by mode.
constexpr std::array<std::array<std::uint8_t, 3>, 3> CountBitsTable = {{
    {10, 12, 14},  // numeric
    {9, 11, 13},   // alphanumeric
    {8, 16, 16},   // byte
}};

// ISO/IEC 18004:2015 7.9, Table 12: the level's two bits in the format information.
constexpr std::array<std::uint32_t, 4> LevelIndicator = {0b01, 0b00, 0b11, 0b10};
// 7.9: the BCH (15,5) generator x^10 + x^8 + x^5 + x^4 + x^2 + x + 1 and the mask that
// keeps the format information from being all light.
constexpr std::uint32_t FormatGenerator = 0x537;
constexpr std::uint32_t FormatMask = 0x5412;
// 7.10: the BCH (18,6) generator x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1.
constexpr std::uint32_t VersionGenerator = 0x1F25;

// The remainder of Value x^Degree divided by Generator (of degree Degree) over GF(2).
constexpr std::uint32_t BchCode(std::uint32_t Value, std::uint32_t Generator, int Degree) {
  std::uint32_t Remainder = Value << Degree;
  for (int Bit = 31; Bit >= Degree; --Bit) {
    if (Remainder & (1u << Bit)) Remainder ^= Generator << (Bit - Degree);
  }
  return (Value << Degree) | Remainder;
}

constexpr std::uint32_t MakeFormat(TLevel Level, int Mask) {
  return BchCode(LevelIndicator[static_cast<std::size_t>(Level)] << 3 | static_cast<std::uint32_t>(Mask),
                 FormatGenerator, 10) ^
         FormatMask;
}
// Annex C, Table C.1: level L with mask 0 is 111011111000100; Annex D, Table D.1:
// version 7 is 000111110010010100.
static_assert(MakeFormat(TLevel::L, 0) == 0b111011111000100);
static_assert(MakeFormat(TLevel::M, 0) == FormatMask);
static_assert(BchCode(7, VersionGenerator, 12) == 0b000111110010010100);
static_assert(BchCode(40, VersionGenerator, 12) == 0b101000110001101001);

}  // namespace

TBlockStructure BlockStructure(int Version, TLevel Level) {
  const auto Row = static_cast<std::size_t>(Level);
  const auto Column = static_cast<std::size_t>(Version);
  TBlockStructure Blocks;
  Blocks.TotalCodewords = TotalCodewordsTable[Column];
  Blocks.Blocks = BlockCountTable[Row][Column];
  Blocks.EcCodewords = EcCodewordsTable[Row][Column];
  Blocks.DataCodewords = Blocks.TotalCodewords - Blocks.Blocks * Blocks.EcCodewords;
  Blocks.ShortBlocks = Blocks.Blocks - Blocks.TotalCodewords % Blocks.Blocks;
  Blocks.ShortDataCodewords = Blocks.TotalCodewords / Blocks.Blocks - Blocks.EcCodewords;
  return Blocks;
}

const TAlignmentCentres& AlignmentCentres(int Version) {
  return AlignmentTable[static_cast<std::size_t>(Version)];
}

int CountFieldBits(TMode Mode, int Version) {
  const std::size_t Range = Version <= 9 ? 0 : Version <= 26 ? 1 : 2;
  return CountBitsTable[static_cast<std::size_t>(Mode)][Range];
}

std::uint32_t FormatInformation(TLevel Level, int Mask) { return MakeFormat(Level, Mask); }

std::uint32_t VersionInformation(int Version) {
  return BchCode(static_cast<std::uint32_t>(Version), VersionGenerator, 12);
}

}  // namespace qr
