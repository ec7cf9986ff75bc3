// The registry: the symbologies the library knows, one line each, in the order of
// btCodeTypes. The only place that ties a code type to the family file that serves it; a
// code type without its line, or a line out of place, does not compile.
#include <array>
#include <cctype>
#include <cstddef>

#include "Symbologies.h"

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
extern const TSymbology QrSymbology;                                                 // qr.cpp
extern const TSymbology DataMatrixSymbology;                                         // datamatrix.cpp

namespace {

struct TRegistryEntry {
  btCodeTypes CodeType;
  const TSymbology* Symbology;
};

constexpr TRegistryEntry Registry[] = {
    {EAN_8, &EAN8Symbology},
    {EAN_13, &EAN13Symbology},
    {UPC_A, &UPCASymbology},
    {UPC_E, &UPCESymbology},
    {CODE39, &Code39Symbology},
    {CODE25i, &Interleaved25Symbology},
    {CODE25iP, &ParcelPost25Symbology},
    {CODE128_A, &Code128ASymbology},
    {CODE128_B, &Code128BSymbology},
    {CODE128_C, &Code128CSymbology},
    {MSI_Plessey, &MSISymbology},
    {Codabar, &CodabarSymbology},
    {Postnet, &PostnetSymbology},
    {Postnet_FIM, &FIMSymbology},
    {GS1_128, &GS1128Symbology},
    {ITF_14, &ITF14Symbology},
    {CODE93, &Code93Symbology},
    {QR, &QrSymbology},
    {DATAMATRIX, &DataMatrixSymbology},
};

constexpr bool EveryCodeTypeInItsPlace() {
  for (std::size_t Ordinal = 0; Ordinal < std::size(Registry); ++Ordinal) {
    if (Registry[Ordinal].CodeType != Ordinal) return false;
  }
  return true;
}
static_assert(std::size(Registry) == CodeTypeCount, "a code type has no line in the registry");
static_assert(EveryCodeTypeInItsPlace(), "the registry's lines are not in the order of btCodeTypes");

constexpr std::array<const TSymbology*, CodeTypeCount> MakeList() {
  std::array<const TSymbology*, CodeTypeCount> List{};
  for (std::size_t Ordinal = 0; Ordinal < List.size(); ++Ordinal) List[Ordinal] = Registry[Ordinal].Symbology;
  return List;
}
constexpr std::array<const TSymbology*, CodeTypeCount> Symbologies = MakeList();

bool SameName(std::string_view Left, std::string_view Right) {
  if (Left.size() != Right.size()) return false;
  for (std::size_t Index = 0; Index < Left.size(); ++Index) {
    if (std::tolower(static_cast<unsigned char>(Left[Index])) !=
        std::tolower(static_cast<unsigned char>(Right[Index]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

const TSymbology* FindSymbology(btCodeTypes CodeType) {
  const std::size_t Ordinal = CodeType;
  return Ordinal < Symbologies.size() ? Symbologies[Ordinal] : nullptr;
}

TSymbologyList AllSymbologies() { return {Symbologies.data(), Symbologies.size()}; }

const TSymbology* FindSymbologyByName(std::string_view Name) {
  for (const TSymbology* Symbology : Symbologies) {
    if (SameName(Symbology->TypeName, Name)) return Symbology;
  }
  return nullptr;
}

bool CarriesElementStrings(const TBarcodeParams& Params) {
  const TSymbology* Symbology = FindSymbology(Params.CodeType);
  if (Symbology == nullptr) return false;
  return Symbology->GS1ElementString || (Symbology->TakesMatrixOptions && Params.Matrix.GS1);
}
