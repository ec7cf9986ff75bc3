// From code text to symbol text: the one place that picks a symbology's preparation, and the
// steps several symbologies share.
#include "Prepare.h"

#include <algorithm>
#include <cstring>

#include "BarLL.h"
#include "Symbologies.h"

void TransferValid(const char* CodeText, std::size_t Count, char* Symbol,
                   const TPreparedChars& Prepared) {
  for (std::size_t Position = 0; Position < Count; ++Position) {
    Symbol[Position] = Prepared[CharCode(CodeText[Position])];
  }
  Symbol[Count] = '\0';
}

void TransferFixedLength(const char* CodeText, std::size_t Length, char* Symbol, std::size_t Fixed,
                         const TPreparedChars& Prepared) {
  // Characters beyond the fixed length never reach the symbol, so only those that do are
  // looked at.
  const std::size_t Kept = std::min(Length, Fixed);
  TransferValid(CodeText, Kept, Symbol, Prepared);
  for (std::size_t Position = Kept; Position < Fixed; ++Position) Symbol[Position] = '0';
  Symbol[Fixed] = '\0';
}

void AppendCheckDigit(char* Symbol, int Sum) {
  // Room for the digit and the terminator is left whatever the buffer holds.
  const std::size_t Length = strnlen(Symbol, SymbolCapacity - 2);
  const int Remainder = Sum % 10;
  Symbol[Length] = static_cast<char>('0' + (Remainder > 0 ? 10 - Remainder : 0));
  Symbol[Length + 1] = '\0';
}

void AddCheckDigit(char* Symbol, const TCheckWeights& Weights) {
  const std::size_t Count = std::min(strnlen(Symbol, SymbolCapacity - 2), Weights.Count);
  int Sum = 0;
  for (std::size_t Position = 0; Position < Count; ++Position) {
    Sum += DigitValue(Symbol[Position]) * Weights.Values[Position];
  }
  AppendCheckDigit(Symbol, Sum);
}

std::size_t PrepareSymbolText(char* CodeText, std::size_t Length, char* Symbol,
                              btCodeTypes CodeType) {
  const TSymbology* Symbology = FindSymbology(CodeType);
  if (Symbology == nullptr) {
    // The digits stay, as for the numeric symbologies, before the ordinal is refused.
    TransferValid(CodeText, Length, Symbol, PreparedDigits);
    throw EOverflow("Barcode: Unknown Type of Barcode");
  }
  Symbology->Prepare(CodeText, Length, Symbol);
  return Symbology->SymbolHoldsBytes ? std::min(Length, SymbolCapacity - 1)
                                     : strnlen(Symbol, SymbolCapacity);
}

void PrepareSymbol(char* CodeText, char* Symbol, btCodeTypes CodeType) {
  PrepareSymbolText(CodeText, strnlen(CodeText, MaxCaptionLength), Symbol, CodeType);
}
