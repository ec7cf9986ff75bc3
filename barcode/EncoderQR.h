// QR Code model 2 (ISO/IEC 18004:2015): the encoder's steps, for qr.cpp and the tests.
// From data units to a finished module matrix: the shortest segmentation into numeric,
// alphanumeric and byte mode, the smallest version at the level, Reed-Solomon blocks,
// function patterns, placement and the mask of lowest penalty.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qr {

enum class TLevel : std::uint8_t { L, M, Q, H };
constexpr char LevelLetter(TLevel Level) { return "LMQH"[static_cast<int>(Level)]; }

constexpr int MinVersion = 1;
constexpr int MaxVersion = 40;
constexpr int MaskCount = 8;
constexpr int SymbolSize(int Version) { return 17 + 4 * Version; }
constexpr int MaxSymbolSize = SymbolSize(MaxVersion);

// The codewords of a version and level and how they split into blocks: ShortBlocks blocks
// of ShortDataCodewords data codewords, then Blocks - ShortBlocks of one more; every block
// EcCodewords error correction codewords.
struct TBlockStructure {
  int TotalCodewords = 0;
  int DataCodewords = 0;
  int Blocks = 0;
  int ShortBlocks = 0;
  int ShortDataCodewords = 0;
  int EcCodewords = 0;
};
TBlockStructure BlockStructure(int Version, TLevel Level);
// The most codewords of any symbol: version 40's 3,706.
constexpr int MaxTotalCodewords = 3706;

// Row and column coordinates of the alignment patterns' centres.
struct TAlignmentCentres {
  std::array<std::uint8_t, 7> Centres{};
  std::size_t Count = 0;
};
const TAlignmentCentres& AlignmentCentres(int Version);

enum class TMode : std::uint8_t { Numeric, Alphanumeric, Byte };
int CountFieldBits(TMode Mode, int Version);

// The 15 bits of format information (level and mask, BCH code, masked) and the 18 bits
// of version information (versions 7 and above), most significant bit first.
std::uint32_t FormatInformation(TLevel Level, int Mask);
std::uint32_t VersionInformation(int Version);

// The data as the symbol carries it: bytes; for GS1 a 0x1D stands for the FNC1 that ends a
// field of no predefined length. At most MaxDataUnits: the numeric capacity of version
// 40-L, beyond which nothing fits.
constexpr std::size_t MaxDataUnits = 7089;
struct TInput {
  const std::uint8_t* Units = nullptr;
  std::size_t Count = 0;
  bool GS1 = false;    // FNC1 in first position; alphanumeric "%" for FNC1, "%%" for "%"
  bool Utf8Eci = false;  // ECI 000026 before the data: its bytes are UTF-8
};
constexpr std::uint8_t GS1Separator = 0x1D;

// The fewest bits that carry Input in a version of Version's character count widths: the
// mode of every unit into Modes, and the bits (mode indicators, counts, data, ECI and FNC1
// included, no terminator) returned.
std::size_t ShortestSegmentation(const TInput& Input, int Version, TMode* Modes);
// The bits the modes take in Version, a segment longer than its count field holds split in
// two or more.
std::size_t SegmentedBits(const TInput& Input, int Version, const TMode* Modes);
// The data codewords of the symbol: the segments, terminator, padding to DataCodewords.
void WriteDataCodewords(const TInput& Input, int Version, const TMode* Modes,
                        int DataCodewords, std::uint8_t* Codewords);

// Data codewords to the symbol's final sequence: Reed-Solomon per block, then data and error
// correction codewords interleaved block by block.
void InterleaveBlocks(const TBlockStructure& Blocks, const std::uint8_t* Data,
                      std::uint8_t* Sequence);

// What the encoder chose.
struct TChoice {
  int Version = 0;
  TLevel Level = TLevel::M;
  int Mask = 0;
};

// The finished matrix of Version from its codeword sequence: function patterns, codewords
// placed, the mask Mask (or, for -1, the one of lowest penalty, the lowest reference on a
// tie), format and version information. Modules: SymbolSize(Version) rows of as many
// modules, 1 dark, all 0 on entry. Returns the mask.
int BuildMatrix(int Version, TLevel Level, int Mask, const std::uint8_t* Sequence,
                std::uint8_t* Modules);

// What is asked: the data, a version (0 for the smallest), the level, whether it may be
// raised in the same version, a mask (-1 for the lowest penalty).
struct TRequest {
  TInput Input;
  int Version = 0;
  TLevel Level = TLevel::M;
  bool RaiseLevel = true;
  int Mask = -1;
};
// The whole symbol into Modules (as BuildMatrix). Throws EOverflow when the data needs a
// larger version than the one given, or more than version 40 holds.
TChoice EncodeSymbol(const TRequest& Request, std::uint8_t* Modules);

}  // namespace qr
