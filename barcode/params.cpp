// The parameter record, the barcode object and Encode, which hands the code text to its
// symbology.
#include <algorithm>
#include <cstring>

#include "BarLL.h"
#include "Prepare.h"
#include "Symbologies.h"

namespace {

template <std::size_t Capacity>
void CopyCut(char (&Buffer)[Capacity], std::string_view Text) {
  const std::size_t Length = std::min(Text.size(), Capacity - 1);
  std::copy_n(Text.data(), Length, Buffer);
  std::fill(Buffer + Length, Buffer + Capacity, '\0');
}

}  // namespace

TBarcodeParams::TBarcodeParams() {
  CopyCut(Caption, "4711");
  CopyCut(CodeAddon, "");
}

std::size_t CodeTextLimit(btCodeTypes CodeType) {
  return CodeType == GS1_128 ? MaxGS1TextLength : MaxCaptionLength;
}

void TBarcodeParams::SetCaption(std::string_view Text) { CopyCut(Caption, Text); }

void TBarcodeParams::SetCodeAddon(std::string_view Text) { CopyCut(CodeAddon, Text); }

TLLBarcode::TLLBarcode() {
  std::fill(std::begin(Symbol), std::end(Symbol), '\0');
  Pattern25.fill(0);
  Modules.fill(0);
}

void TLLBarcode::Encode() {
  Modules.fill(0);
  Layout = nullptr;
  const TSymbology* Symbology = FindSymbology(Params.CodeType);
  // Every symbology reads at most MaxCaptionLength characters unless it says otherwise.
  const std::size_t Used = Symbology != nullptr ? Symbology->CodeTextUsed : MaxCaptionLength;
  const std::size_t Length = strnlen(Params.Caption, std::min(Used, CaptionCapacity - 1));
  // Refuses an ordinal that names no symbology.
  PrepareSymbolText(Params.Caption, Length, Symbol, Params.CodeType);
  Symbology->Encode(*this);
}
