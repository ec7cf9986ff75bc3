// The symbologies the library knows, one line each, in the order of btCodeTypes: the only
// place that ties a code type to the family file that serves it.
#include "Symbologies.h"

#include <array>

extern const TSymbology EAN8Symbology, EAN13Symbology, UPCASymbology, UPCESymbology;  // ean_upc.cpp
extern const TSymbology Code39Symbology;                                             // code39.cpp
extern const TSymbology Interleaved25Symbology, ParcelPost25Symbology;               // interleaved25.cpp
extern const TSymbology Code128ASymbology, Code128BSymbology, Code128CSymbology;     // code128.cpp
extern const TSymbology MSISymbology;                                                // msi.cpp
extern const TSymbology CodabarSymbology;                                            // codabar.cpp
extern const TSymbology PostnetSymbology, FIMSymbology;                              // postal.cpp
extern const TSymbology GS1128Symbology;                                             // gs1_128.cpp
extern const TSymbology ITF14Symbology;                                              // itf14.cpp
extern const TSymbology Code93Symbology;                                             // code93.cpp

namespace {

constexpr std::array<const TSymbology*, CodeTypeCount> Symbologies = {{
    &EAN8Symbology,           // EAN_8
    &EAN13Symbology,          // EAN_13
    &UPCASymbology,           // UPC_A
    &UPCESymbology,           // UPC_E
    &Code39Symbology,         // CODE39
    &Interleaved25Symbology,  // CODE25i
    &ParcelPost25Symbology,   // CODE25iP
    &Code128ASymbology,       // CODE128_A
    &Code128BSymbology,       // CODE128_B
    &Code128CSymbology,       // CODE128_C
    &MSISymbology,            // MSI_Plessey
    &CodabarSymbology,        // Codabar
    &PostnetSymbology,        // Postnet
    &FIMSymbology,            // Postnet_FIM
    &GS1128Symbology,         // GS1_128
    &ITF14Symbology,          // ITF_14
    &Code93Symbology,         // CODE93
}};

}  // namespace

const TSymbology* FindSymbology(btCodeTypes CodeType) {
  const std::size_t Ordinal = CodeType;
  return Ordinal < Symbologies.size() ? Symbologies[Ordinal] : nullptr;
}
