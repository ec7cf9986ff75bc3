// The shown texts that several symbologies share.
#include "Layout.h"

#include <cstring>

#include "BarLL.h"

TShownText ShowSymbol(const TLLBarcode& Barcode) {
  TShownText Text;
  Text.Append(std::string_view(Barcode.Symbol, strnlen(Barcode.Symbol, SymbolCapacity)));
  return Text;
}

TShownText ShowSymbolWithoutEnds(const TLLBarcode& Barcode) {
  const std::string_view Symbol(Barcode.Symbol, strnlen(Barcode.Symbol, SymbolCapacity));
  TShownText Text;
  if (Symbol.size() > 2) Text.Append(Symbol.substr(1, Symbol.size() - 2));
  return Text;
}
