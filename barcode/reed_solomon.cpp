// The division that makes Reed-Solomon check codewords. The generator's logarithms are
// taken once per block, so that each data codeword costs one logarithm and Degree table
// look-ups.
#include "ReedSolomon.h"

#include <algorithm>

void ReedSolomonRemainder(const TGaloisField& Field, const TReedSolomonGenerator& Generator,
                          const std::uint8_t* Data, std::size_t Count, std::uint8_t* Check) {
  const std::size_t Degree = Generator.Degree;
  std::array<std::uint8_t, MaxReedSolomonDegree> GeneratorLog{};
  std::array<bool, MaxReedSolomonDegree> Zero{};
  for (std::size_t Index = 0; Index < Degree; ++Index) {
    Zero[Index] = Generator.Coefficients[Index] == 0;
    if (!Zero[Index]) GeneratorLog[Index] = Field.Logarithm(Generator.Coefficients[Index]);
  }
  std::fill_n(Check, Degree, std::uint8_t{0});
  for (std::size_t Position = 0; Position < Count; ++Position) {
    const std::uint8_t Factor = static_cast<std::uint8_t>(Data[Position] ^ Check[0]);
    std::copy(Check + 1, Check + Degree, Check);
    Check[Degree - 1] = 0;
    if (Factor == 0) continue;
    const std::size_t FactorLog = Field.Logarithm(Factor);
    for (std::size_t Index = 0; Index < Degree; ++Index) {
      if (!Zero[Index]) Check[Index] ^= Field.Power(FactorLog + GeneratorLog[Index]);
    }
  }
}
