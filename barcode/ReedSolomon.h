// Reed-Solomon error correction over GF(256): the field is made from its primitive
// polynomial, so that QR Code (x^8 + x^4 + x^3 + x^2 + 1, 0x11D) and Data Matrix
// (x^8 + x^5 + x^3 + x^2 + 1, 0x12D) share the arithmetic.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// GF(256) with the generator element 2 (alpha): exponent and logarithm tables worked out
// at compile time from the primitive polynomial.
class TGaloisField {
 public:
  constexpr explicit TGaloisField(unsigned PrimitivePolynomial) {
    unsigned Value = 1;
    for (std::size_t Power = 0; Power < 255; ++Power) {
      Exp[Power] = static_cast<std::uint8_t>(Value);
      Exp[Power + 255] = static_cast<std::uint8_t>(Value);
      Log[Value] = static_cast<std::uint8_t>(Power);
      Value <<= 1;
      if (Value & 0x100) Value ^= PrimitivePolynomial;
    }
  }
  constexpr std::uint8_t Multiply(std::uint8_t Left, std::uint8_t Right) const {
    if (Left == 0 || Right == 0) return 0;
    return Exp[Log[Left] + Log[Right]];
  }
  // alpha^Power, Power in 0..509.
  constexpr std::uint8_t Power(std::size_t Power) const { return Exp[Power]; }
  // Log of a non-zero element.
  constexpr std::uint8_t Logarithm(std::uint8_t Value) const { return Log[Value]; }

 private:
  std::array<std::uint8_t, 510> Exp{};
  std::array<std::uint8_t, 256> Log{};
};

// The most error correction codewords one block carries: 30 in QR Code, 68 in Data Matrix.
constexpr std::size_t MaxReedSolomonDegree = 68;

// The generator polynomial prod (x - alpha^(FirstRoot + i)), i < Degree, its coefficients
// from x^(Degree-1) down to x^0 (the leading 1 left out). QR Code's first root is alpha^0,
// Data Matrix's alpha^1.
struct TReedSolomonGenerator {
  std::array<std::uint8_t, MaxReedSolomonDegree> Coefficients{};
  std::size_t Degree = 0;
};

constexpr TReedSolomonGenerator MakeReedSolomonGenerator(const TGaloisField& Field,
                                                         std::size_t Degree,
                                                         std::size_t FirstRoot) {
  TReedSolomonGenerator Generator;
  Generator.Degree = Degree;
  // Coefficients of x^Degree .. x^0 while it is built, leading coefficient at index 0.
  std::array<std::uint8_t, MaxReedSolomonDegree + 1> Poly{};
  Poly[0] = 1;
  for (std::size_t Root = 0; Root < Degree; ++Root) {
    const std::uint8_t Alpha = Field.Power((FirstRoot + Root) % 255);
    // Multiply by (x + alpha^k): subtraction is addition in GF(2^8).
    for (std::size_t Index = Root + 1; Index > 0; --Index) {
      Poly[Index] = static_cast<std::uint8_t>(Poly[Index] ^ Field.Multiply(Poly[Index - 1], Alpha));
    }
  }
  for (std::size_t Index = 0; Index < Degree; ++Index) Generator.Coefficients[Index] = Poly[Index + 1];
  return Generator;
}

// The Degree error correction codewords of Count data codewords: the remainder of
// Data(x) x^Degree divided by the generator, highest term first, into Check.
void ReedSolomonRemainder(const TGaloisField& Field, const TReedSolomonGenerator& Generator,
                          const std::uint8_t* Data, std::size_t Count, std::uint8_t* Check);
