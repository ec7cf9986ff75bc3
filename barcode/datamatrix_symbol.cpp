// From data codewords to the module matrix: the pads, the Reed-Solomon blocks and their
// interleaving.
#include <algorithm>
#include <array>
#include <cstdint>

#include "DataMatrix.h"
#include "DataMatrixSchemes.h"
#include "ReedSolomon.h"

namespace datamatrix {
namespace {

// ISO/IEC 16022:2006's Reed-Solomon code: GF(256) of x^8 + x^5 + x^3 + x^2 + 1, the
// generator's roots alpha^1 up.
constexpr TGaloisField Field(0x12D);
constexpr std::size_t MaxBlockErrorCodewords = 68;
static_assert(MaxBlockErrorCodewords <= MaxReedSolomonDegree);

constexpr std::array<TReedSolomonGenerator, MaxBlockErrorCodewords + 1> MakeGenerators() {
  std::array<TReedSolomonGenerator, MaxBlockErrorCodewords + 1> Generators{};
  for (const TSymbolSize& Size : Sizes) {
    const std::size_t Degree = static_cast<std::size_t>(Size.ErrorCodewordsPerBlock());
    if (Generators[Degree].Degree == 0) Generators[Degree] = MakeReedSolomonGenerator(Field, Degree, 1);
  }
  return Generators;
}
constexpr auto Generators = MakeGenerators();
// The standard's generator polynomial of 5 check codewords: x^5 + 62x^4 + 111x^3 + 15x^2 +
// 48x + 228.
static_assert(Generators[5].Coefficients[0] == 62 && Generators[5].Coefficients[1] == 111 &&
              Generators[5].Coefficients[2] == 15 && Generators[5].Coefficients[3] == 48 &&
              Generators[5].Coefficients[4] == 228);

constexpr std::size_t MaxBlockData = 175;  // 120 x 120: 1050 data codewords in 6 blocks

}  // namespace

void Pad(std::uint8_t* Codewords, std::size_t DataCount, std::size_t Capacity) {
  if (DataCount >= Capacity) return;
  Codewords[DataCount] = PadCodeword;
  for (std::size_t Position = DataCount + 2; Position <= Capacity; ++Position) {
    Codewords[Position - 1] = Randomise253(Position);
  }
}

std::size_t DataCodewordsBeforePads(const std::uint8_t* Codewords, std::size_t Capacity) {
  std::size_t First = Capacity;
  while (First > 0 && Codewords[First - 1] == Randomise253(First)) --First;
  // The pads start with an unrandomised 129; of the candidates the earliest.
  for (std::size_t Index = First > 0 ? First - 1 : 0; Index < Capacity; ++Index) {
    if (Codewords[Index] == PadCodeword) return Index;
  }
  return Capacity;
}

void AddErrorCorrection(const TSymbolSize& Size, std::uint8_t* Codewords) {
  const std::size_t Blocks = Size.Blocks;
  const std::size_t DataCount = Size.DataCodewords;
  const std::size_t Degree = static_cast<std::size_t>(Size.ErrorCodewordsPerBlock());
  const TReedSolomonGenerator& Generator = Generators[Degree];
  // 144 x 144 has blocks of 156 and 155 data codewords; its check codewords go in the order
  // of the decoders (those of blocks 8 and 9 first in each round), which zint and bwip-js
  // write as well.
  const bool Skewed = Size.Rows == 144;
  std::array<std::uint8_t, MaxBlockData> Data{};
  std::array<std::uint8_t, MaxBlockErrorCodewords> Check{};
  for (std::size_t Block = 0; Block < Blocks; ++Block) {
    std::size_t Length = 0;
    for (std::size_t Index = Block; Index < DataCount; Index += Blocks) Data[Length++] = Codewords[Index];
    ReedSolomonRemainder(Field, Generator, Data.data(), Length, Check.data());
    for (std::size_t Round = 0; Round < Degree; ++Round) {
      std::size_t Slot = Round * Blocks + Block;
      if (Skewed) Slot = Round * Blocks + (Block < 8 ? Block + 2 : Block - 8);
      Codewords[DataCount + Slot] = Check[Round];
    }
  }
}

}  // namespace datamatrix
