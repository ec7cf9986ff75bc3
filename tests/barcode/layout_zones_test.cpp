// The zones every EAN/UPC symbol states for its drawing, read from the layout description
// that Encode fills, against masks marked by hand from the symbol structure: G a guard bar
// zone (full height, reaching below the data bars), D a data zone (ends above the guard
// extension), A the add-on with its gap (dropped below the add-on digits). A guard drawn at
// data height, a data half that runs into a guard or an add-on drawn from the top all fail.
#include <gtest/gtest.h>

#include <string>

#include "BarLL.h"

namespace {

char KindLetter(TZoneKind Kind) {
  switch (Kind) {
    case TZoneKind::Guard: return 'G';
    case TZoneKind::Data: return 'D';
    case TZoneKind::AddOn: return 'A';
    case TZoneKind::Bars: return 'B';
  }
  return '?';
}

// One letter per module, zone after zone, as the encoded symbol's layout states them (a zone
// that runs to the end of the symbol ends at ModuleCount). A zone that does not start where
// the one before it ended shows as '<' (overlap) or '>' (gap) in the mask, so it cannot
// match by accident.
std::string ZoneMask(const TLLBarcode& Barcode) {
  if (Barcode.Layout == nullptr) return "no layout";
  std::string Mask;
  std::int32_t Next = 0;
  for (std::size_t Index = 0; Index < Barcode.Layout->ZoneCount; ++Index) {
    const TZone& Zone = Barcode.Layout->Zones[Index];
    const std::int32_t End = Zone.End == EndOfSymbol ? Barcode.ModuleCount : Zone.End;
    if (Zone.First != Next) Mask += Zone.First < Next ? '<' : '>';
    Mask += std::string(static_cast<std::size_t>(std::max(End - Zone.First, 0)),
                        KindLetter(Zone.Kind));
    Next = End;
  }
  return Mask;
}

std::string Marks(char Letter, std::size_t Count) { return std::string(Count, Letter); }

// ISO/IEC 15420:2009 symbol structure: the normal guard is 3 modules (101), each symbol
// character 7, the centre guard 5 (01010), the UPC-E end guard 6 (010101). An add-on follows
// a 9-module gap with its 4-module start (1011), its 7-module characters joined by 2-module
// separators (01), and the light module after its last bar.
const std::string Guard = Marks('G', 3), CentreGuard = Marks('G', 5), UPCEEndGuard = Marks('G', 6);
std::string Half(std::size_t Digits) { return Marks('D', 7 * Digits); }
const std::string EAN8 = Guard + Half(4) + CentreGuard + Half(4) + Guard;       // 67 modules
const std::string EAN13 = Guard + Half(6) + CentreGuard + Half(6) + Guard;      // 95 modules
const std::string UPCE = Guard + Half(6) + UPCEEndGuard;                        // 51 modules
const std::string AddOn2 = Marks('A', 9 + 4 + 7 + 2 + 7 + 1);                   // 30 modules
const std::string AddOn5 = Marks('A', 9 + 4 + 5 * 7 + 4 * 2 + 1);               // 57 modules

TEST(LayoutZones, EveryEanUpcLayoutAgainstItsHandMarkedMask) {
  struct TCase {
    const char* Name;
    btCodeTypes CodeType;
    const char* CodeText;
    const char* Addon;
    std::string Mask;
  };
  const TCase Cases[] = {
      {"EAN-8", EAN_8, "4711", "", EAN8},
      // EAN-8 and UPC-E carry no add-on: one in the record changes nothing.
      {"EAN-8, 2-digit add-on ignored", EAN_8, "4711", "12", EAN8},
      {"EAN-8, 5-digit add-on ignored", EAN_8, "4711", "12345", EAN8},
      {"EAN-13", EAN_13, "400638133393", "", EAN13},
      {"EAN-13, 2-digit add-on", EAN_13, "400638133393", "12", EAN13 + AddOn2},
      {"EAN-13, 5-digit add-on", EAN_13, "400638133393", "12345", EAN13 + AddOn5},
      {"UPC-A", UPC_A, "03600029145", "", EAN13},
      {"UPC-A, 2-digit add-on", UPC_A, "03600029145", "05", EAN13 + AddOn2},
      {"UPC-A, 5-digit add-on", UPC_A, "03600029145", "52495", EAN13 + AddOn5},
      {"UPC-E", UPC_E, "123456", "", UPCE},
      {"UPC-E, 2-digit add-on ignored", UPC_E, "123456", "12", UPCE},
      {"UPC-E, 5-digit add-on ignored", UPC_E, "123456", "12345", UPCE},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = Case.CodeType;
    Barcode.Params.SetCaption(Case.CodeText);
    Barcode.Params.SetCodeAddon(Case.Addon);
    Barcode.Encode();
    EXPECT_EQ(ZoneMask(Barcode), Case.Mask);
    // The zones cover the module array exactly.
    EXPECT_EQ(static_cast<std::size_t>(Barcode.ModuleCount), Case.Mask.size());
  }
}

// The linear symbols without guard bars state one zone of full-height bars over all their
// modules, so their drawing is unchanged by the zones.
TEST(LayoutZones, SymbolsWithoutGuardsAreOneZoneOfFullBars) {
  const btCodeTypes Types[] = {CODE39, CODE25i, CODE25iP, CODE128_A, CODE128_B,
                               CODE128_C, MSI_Plessey, Codabar};
  for (const btCodeTypes Type : Types) {
    SCOPED_TRACE(std::to_string(Type));
    TLLBarcode Barcode;
    Barcode.Params.CodeType = Type;
    Barcode.Params.SetCaption("1234");
    Barcode.Encode();
    ASSERT_GT(Barcode.ModuleCount, 0);
    EXPECT_EQ(ZoneMask(Barcode), Marks('B', static_cast<std::size_t>(Barcode.ModuleCount)));
  }
}

}  // namespace
