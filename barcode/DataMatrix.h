// Data Matrix ECC 200: the encodation of the fewest codewords, padding, error correction and
// module placement, each a step the tests can reach on its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "DataMatrixSizes.h"

namespace datamatrix {

// A data character: a byte 0..255, or FNC1.
using TChar = std::uint16_t;
constexpr TChar FNC1 = 256;

// The most characters any symbol holds: two digits a codeword in 144 x 144.
constexpr std::size_t MaxInputChars = 2 * MaxDataCodewords;

// The encodation schemes of ISO/IEC 16022:2006.
enum TScheme : std::uint8_t { Ascii, C40, Text, X12, Edifact, Base256, SchemeCount };

// Which sizes the encoder may choose: Forced names one exactly; otherwise the smallest
// square, or with Rectangular the smallest rectangular size (with Extended, those of the
// rectangular extension too).
struct TSizeRequest {
  const TSymbolSize* Forced = nullptr;
  bool Rectangular = false;
  bool Extended = false;
};

// What comes before the data, in ASCII: a macro 05/06 codeword (Macro 5 or 6), the ECI
// designator (Eci >= 0), and FNC1 in first position for GS1 data.
struct TEncodationRequest {
  const TChar* Chars = nullptr;
  std::size_t Count = 0;
  int Macro = 0;
  int Eci = -1;
  bool GS1 = false;
  TSizeRequest Sizes;
};

// Set by Encode; without member initialisers, so that it can be thread-local storage
// without a guard.
struct TEncodation {
  const TSymbolSize* Size;
  // The data codewords, without padding, then room for the pads and the error correction.
  std::array<std::uint8_t, MaxCodewords> Codewords;
  std::size_t DataCount;
};

// The fewest data codewords for the request in the smallest size it allows, by a shortest
// path over every scheme, latch and end-of-data rule. Throws EOverflow when no allowed size
// holds the data, naming the smallest that would. Allocates nothing unless it throws.
void Encode(const TEncodationRequest& Request, TEncodation& Result);

// The pads after the data: 129, then ISO/IEC 16022:2006's 253-state randomised pad.
void Pad(std::uint8_t* Codewords, std::size_t DataCount, std::size_t Capacity);

// Reed-Solomon check codewords over the data codewords, block by block, interleaved
// behind them, as ISO/IEC 16022:2006 interleaves them.
void AddErrorCorrection(const TSymbolSize& Size, std::uint8_t* Codewords);

// The whole symbol: Size.Rows rows of Size.Columns modules (1 dark), finder and timing
// patterns included, the codewords placed as ISO/IEC 16022:2006 Annex F places them.
void PlaceSymbol(const TSymbolSize& Size, const std::uint8_t* Codewords, std::uint8_t* Modules);

// The codewords the placement puts in a symbol's modules, read back: for comparing other
// encoders' symbols codeword by codeword.
void ReadCodewords(const TSymbolSize& Size, const std::uint8_t* Modules, std::uint8_t* Codewords);

// The number of data codewords before the pads, read from a symbol's data codewords.
std::size_t DataCodewordsBeforePads(const std::uint8_t* Codewords, std::size_t Capacity);

}  // namespace datamatrix
