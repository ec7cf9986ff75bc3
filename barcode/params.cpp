// The parameter record, the barcode object and the one place that picks an encoder.
#include <algorithm>
#include <cstring>

#include "BarLL.h"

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

void TBarcodeParams::SetCaption(std::string_view Text) { CopyCut(Caption, Text); }

void TBarcodeParams::SetCodeAddon(std::string_view Text) { CopyCut(CodeAddon, Text); }

TLLBarcode::TLLBarcode() {
  std::fill(std::begin(Symbol), std::end(Symbol), '\0');
  Pattern39.fill(0);
  Pattern25.fill(0);
  Modules.fill(0);
}

void TLLBarcode::Encode() {
  Modules.fill(0);
  Layout.Clear();
  if (Params.CodeType == Postnet_FIM) {
    // The first character picks the mark and the mark's name replaces the symbol text, so
    // the rest of the code text can never show: it is not prepared at all.
    char First[] = {Params.Caption[0], '\0'};
    PrepareSymbol(First, Symbol, Params.CodeType);
  } else {
    PrepareSymbol(Params.Caption, Symbol, Params.CodeType);
  }

  switch (Params.CodeType) {
    case EAN_8: EncodeEAN8(); break;
    case EAN_13: EncodeEAN13(); break;
    case UPC_A: EncodeUPCA(); break;
    case UPC_E: EncodeUPCE(); break;
    case CODE39: EncodeCode39(); break;
    case CODE25i:
    case CODE25iP: Encode25i(); break;
    case CODE128_A:
    case CODE128_B:
    case CODE128_C: EncodeCode128(); break;
    case MSI_Plessey: EncodeMSI(); break;
    case Codabar: EncodeCodabar(); break;
    case Postnet: EncodePostnet(); break;
    case Postnet_FIM: EncodeFIM(); break;
    // PrepareSymbol has already refused every other ordinal.
  }

  if (Params.CodeType != EAN_13 && Params.CodeType != UPC_A) return;
  switch (strnlen(Params.CodeAddon, CodeAddonCapacity)) {
    case 0: break;
    case 2: EncodeAddon2(); break;
    case 5: EncodeAddon5(); break;
    default: throw EOverflow("BarLL: Wrong Addoncode");
  }
}
