// The layout shared by the linear symbologies that show one centred line under their bars.
#include "Layout.h"

#include <cstring>

#include "BarLL.h"

void DescribeCentredLine(TLLBarcode& Barcode, TTextMaker MakeText) {
  TSymbolLayout& Layout = Barcode.Layout;
  Layout.Linear = &PlainLinearProportions;
  Layout.Font = FontScaledToTallBars;
  Layout.AddZone(0, Barcode.ModuleCount, TZoneKind::Bars);
  Layout.AddGroup({0, ToTheEnd, static_cast<std::int16_t>(MiddleModule(Barcode.ModuleCount)), 0,
                   TTextRow::UnderBars});
  Layout.MakeText = MakeText;
}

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
