// The error correction of a QR Code: Reed-Solomon codewords for each block of Table 9 over
// GF(256) of x^8 + x^4 + x^3 + x^2 + 1 (ISO/IEC 18004:2015 7.5), then the blocks
// interleaved into the final sequence (7.6).
#include <array>

#include "EncoderQR.h"
#include "ReedSolomon.h"

namespace qr {
namespace {

constexpr TGaloisField Field(0x11D);
constexpr std::size_t MaxEcCodewords = 30;
constexpr std::size_t MaxBlocks = 81;

// 7.5 and Annex A: the generator polynomials, with roots alpha^0 .. alpha^(n-1), for
// every degree up to the largest block's.
constexpr std::array<TReedSolomonGenerator, MaxEcCodewords + 1> MakeGenerators() {
  std::array<TReedSolomonGenerator, MaxEcCodewords + 1> Generators{};
  for (std::size_t Degree = 1; Degree <= MaxEcCodewords; ++Degree) {
    Generators[Degree] = MakeReedSolomonGenerator(Field, Degree, 0);
  }
  return Generators;
}
constexpr auto Generators = MakeGenerators();
// Annex A: the generator of degree 7 is x^7 + a^87 x^6 + a^229 x^5 + a^146 x^4 + a^149 x^3
// + a^238 x^2 + a^102 x + a^21.
static_assert(Generators[7].Coefficients[0] == Field.Power(87) &&
              Generators[7].Coefficients[3] == Field.Power(149) &&
              Generators[7].Coefficients[6] == Field.Power(21));

}  // namespace

void InterleaveBlocks(const TBlockStructure& Blocks, const std::uint8_t* Data,
                      std::uint8_t* Sequence) {
  const auto Count = static_cast<std::size_t>(Blocks.Blocks);
  const auto Short = static_cast<std::size_t>(Blocks.ShortBlocks);
  const auto ShortLength = static_cast<std::size_t>(Blocks.ShortDataCodewords);
  const auto EcLength = static_cast<std::size_t>(Blocks.EcCodewords);
  std::array<std::uint8_t, MaxBlocks * MaxEcCodewords> Check;
  std::array<std::size_t, MaxBlocks> Start;
  for (std::size_t Block = 0, Offset = 0; Block < Count; ++Block) {
    const std::size_t Length = ShortLength + (Block < Short ? 0 : 1);
    Start[Block] = Offset;
    ReedSolomonRemainder(Field, Generators[EcLength], Data + Offset, Length,
                         Check.data() + Block * EcLength);
    Offset += Length;
  }
  std::size_t Out = 0;
  for (std::size_t Index = 0; Index <= ShortLength; ++Index) {
    for (std::size_t Block = Index < ShortLength ? 0 : Short; Block < Count; ++Block) {
      Sequence[Out++] = Data[Start[Block] + Index];
    }
  }
  for (std::size_t Index = 0; Index < EcLength; ++Index) {
    for (std::size_t Block = 0; Block < Count; ++Block) Sequence[Out++] = Check[Block * EcLength + Index];
  }
}

}  // namespace qr
