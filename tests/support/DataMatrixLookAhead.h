// The look-ahead encodation of ISO/IEC 16022:2006 Annex P, the algorithm most encoders
// follow, as the tests' yardstick: the library's search must never take more codewords or
// a larger symbol. Only its codeword count is worked out, with the same end-of-data rules.
#pragma once

#include <cstddef>
#include <vector>

#include "DataMatrix.h"

struct TLookAheadResult {
  const datamatrix::TSymbolSize* Size = nullptr;  // nullptr: no square size holds it
  std::size_t DataCodewords = 0;                   // in that size, before the pads
};

// Header: the codewords before the data (FNC1 for GS1, ECI, macro), all in ASCII.
TLookAheadResult LookAheadEncodation(const std::vector<datamatrix::TChar>& Chars, std::size_t Header);
