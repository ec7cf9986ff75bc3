// The parameter record, the barcode object and Encode, which hands the code text to its
// symbology.
#include <algorithm>
#include <cstring>

#include "BarLL.h"
#include "Prepare.h"
#include "Symbologies.h"

TBarcodeParams::TBarcodeParams() { SetCodeAddon(""); }

std::size_t CodeTextLimit(btCodeTypes CodeType) {
  const TSymbology* Symbology = FindSymbology(CodeType);
  return Symbology != nullptr ? Symbology->MaxTextLength : MaxCaptionLength;
}

void TBarcodeParams::SetCaption(std::string_view Text) { Caption.assign(Text.data(), Text.size()); }

void TBarcodeParams::SetCodeAddon(std::string_view Text) {
  const std::size_t Length = std::min(Text.size(), CodeAddonCapacity - 1);
  std::copy_n(Text.data(), Length, CodeAddon);
  std::fill(CodeAddon + Length, CodeAddon + CodeAddonCapacity, '\0');
}

std::string_view TBarcodeParams::CodeText(std::size_t Limit) const {
  return {Caption.data(), strnlen(Caption.c_str(), std::min(Limit, Caption.size()))};
}

TLLBarcode::TLLBarcode() {
  std::fill(std::begin(Symbol), std::end(Symbol), '\0');
  Pattern25.fill(0);
  Modules.fill(0);
  FModulesWritten = 0;
}

void TLLBarcode::Encode() {
  // A linear encoder may write anywhere in a row of the longest linear symbol.
  std::fill_n(Modules.begin(), std::max(FModulesWritten, LinearModuleCapacity), std::uint8_t{0});
  FModulesWritten = LinearModuleCapacity;
  Layout = nullptr;
  RowCount = 1;
  const TSymbology* Symbology = FindSymbology(Params.CodeType);
  // Every symbology reads at most MaxCaptionLength characters unless it says otherwise.
  const std::size_t Used = Symbology != nullptr ? Symbology->CodeTextUsed : MaxCaptionLength;
  const bool Bytes = Symbology != nullptr && Symbology->SymbolHoldsBytes;
  const std::size_t Length =
      Bytes ? std::min(Used, Params.Caption.size()) : Params.CodeText(Used).size();
  // Refuses an ordinal that names no symbology.
  SymbolLength = PrepareSymbolText(Params.Caption.data(), Length, Symbol, Params.CodeType);
  Symbology->Encode(*this);
  FModulesWritten = std::max(FModulesWritten, static_cast<std::size_t>(ModuleCount) *
                                                  static_cast<std::size_t>(RowCount));
}
