// EAN-8, EAN-13, UPC-A, UPC-E and the 2- and 5-digit add-ons: the number-set tables, the
// preparation with its check digits, the encoders, and the layout each symbol is drawn in
// with its digit groups. The tables and the symbol structure are those of ISO/IEC
// 15420:2009 (EAN/UPC bar code symbology), which the GS1 General
// Specifications (5.2) repeat.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "Alphabet.h"
#include "BarLL.h"
#include "Patterns.h"
#include "Prepare.h"
#include "ReadoutSteps.h"
#include "Symbologies.h"

namespace {

using TDigitPatterns = std::array<std::string_view, 10>;

// ISO/IEC 15420:2009 Table 1, the number sets, as modules ("1" dark).
// Number set A: odd parity, left half.
constexpr TDigitPatterns NumberSetA = {{
    "0001101", "0011001", "0010011", "0111101", "0100011",
    "0110001", "0101111", "0111011", "0110111", "0001011",
}};
// Number set B: even parity, left half.
constexpr TDigitPatterns NumberSetB = {{
    "0100111", "0110011", "0011011", "0100001", "0011101",
    "0111001", "0000101", "0010001", "0001001", "0010111",
}};
// Number set C: right half.
constexpr TDigitPatterns NumberSetC = {{
    "1110010", "1100110", "1101100", "1000010", "1011100",
    "1001110", "1010000", "1000100", "1001000", "1110100",
}};

constexpr std::size_t DigitWidth = 7;

// The standard derives set C as the complement of set A and set B as set C mirrored;
// checking that ties the three transcriptions to each other.
constexpr bool NumberSetsAgree() {
  for (std::size_t Digit = 0; Digit < 10; ++Digit) {
    const std::string_view A = NumberSetA[Digit], B = NumberSetB[Digit], C = NumberSetC[Digit];
    if (A.size() != DigitWidth || B.size() != DigitWidth || C.size() != DigitWidth) return false;
    for (std::size_t Module = 0; Module < DigitWidth; ++Module) {
      if (A[Module] != '0' && A[Module] != '1') return false;
      if (C[Module] == A[Module]) return false;
      if (B[Module] != C[DigitWidth - 1 - Module]) return false;
    }
  }
  return true;
}
static_assert(NumberSetsAgree(), "number sets: C is A complemented, B is C mirrored");

// ISO/IEC 15420:2009 Table 3: number sets of the EAN-13 left half, selected by the leading
// digit.
constexpr std::array<std::string_view, 10> ParityEAN13 = {{
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
}};
// ISO/IEC 15420:2009 Table 4: UPC-E number sets for number system 0, selected by the check
// digit.
constexpr std::array<std::string_view, 10> ParityUPCE = {{
    "BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
    "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB",
}};
// ISO/IEC 15420:2009 Table 6: 2-digit add-on number sets, selected by the add-on's value
// modulo 4.
constexpr std::array<std::string_view, 4> ParityAddon2 = {{"AA", "AB", "BA", "BB"}};
// ISO/IEC 15420:2009 Table 7: 5-digit add-on number sets, selected by the add-on's check
// value (digits weighted 3, 9, 3, 9, 3, modulo 10).
constexpr std::array<std::string_view, 10> ParityAddon5 = {{
    "BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
    "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB",
}};

constexpr bool IsComplement(std::string_view Left, std::string_view Right) {
  if (Left.size() != Right.size()) return false;
  for (std::size_t Index = 0; Index < Left.size(); ++Index) {
    if (Left[Index] == Right[Index] || (Left[Index] != 'A' && Left[Index] != 'B')) return false;
  }
  return true;
}
constexpr bool ParityTablesAgree() {
  // Apart from entry 0 (EAN-13's leading 0 is UPC-A, all set A), UPC-E number system 0
  // uses the EAN-13 table with A and B swapped; every UPC-E entry has three of each.
  for (std::size_t Digit = 0; Digit < 10; ++Digit) {
    if (Digit > 0 && !IsComplement(ParityEAN13[Digit], ParityUPCE[Digit])) return false;
    std::size_t EvenDigits = 0;
    for (const char Letter : ParityUPCE[Digit]) EvenDigits += Letter == 'B';
    if (ParityUPCE[Digit].size() != 6 || EvenDigits != 3) return false;
  }
  for (std::size_t Value = 0; Value < 10; ++Value) {
    std::size_t EvenDigits = 0;
    for (const char Letter : ParityAddon5[Value]) EvenDigits += Letter == 'B';
    if (ParityAddon5[Value].size() != 5 || EvenDigits != 2) return false;
    for (std::size_t Other = 0; Other < Value; ++Other) {
      if (ParityAddon5[Other] == ParityAddon5[Value]) return false;
    }
  }
  return true;
}
static_assert(ParityTablesAgree(), "parity tables: UPC-E swaps EAN-13, add-on 5 two B each");

// --- Preparation -------------------------------------------------------------------------

// Digits before the check digit: the code text is cut or padded with "0" to this length,
// and a typed check digit is cut off and computed anew. UPC-E: the six digits of number
// system 0, which is not part of the text.
constexpr std::size_t EAN8Digits = 7;
constexpr std::size_t EAN13Digits = 12;
constexpr std::size_t UPCADigits = 11;
constexpr std::size_t UPCEDataDigits = 6;

// The modulo-10 check digit (ISO/IEC 15420:2009 Annex on the check digit; GS1 General
// Specifications 7.9.1): weights 3 and 1 alternating from the digit next to the check
// digit, written here from the left end of each symbol's digits.
constexpr std::string_view EAN8Weights = "3131313";
constexpr std::string_view EAN13Weights = "131313131313";
constexpr std::string_view UPCAWeights = "31313131313";
// UPC-E: on the 11 digits of its UPC-A expansion, number system first.
constexpr std::string_view UPCEWeights = "31313131313";
static_assert(EAN8Weights.size() == EAN8Digits && EAN13Weights.size() == EAN13Digits &&
              UPCAWeights.size() == UPCADigits && UPCEWeights.size() == UPCADigits);
static_assert(IsWeights(EAN8Weights) && IsWeights(EAN13Weights) && IsWeights(UPCAWeights) &&
              IsWeights(UPCEWeights));
constexpr TCheckWeights EAN8CheckWeights = CheckWeights(EAN8Weights);
constexpr TCheckWeights EAN13CheckWeights = CheckWeights(EAN13Weights);
constexpr TCheckWeights UPCACheckWeights = CheckWeights(UPCAWeights);
constexpr TCheckWeights UPCECheckWeights = CheckWeights(UPCEWeights);

// ISO/IEC 15420:2009 Table 5: UPC-E number system 0 back to UPC-A (zero suppression),
// chosen by the sixth data digit; "X" takes the next data digit not yet used.
constexpr std::array<std::string_view, 10> UPCEExpansion = {{
    "XX00000XXX", "XX10000XXX", "XX20000XXX", "XXX00000XX", "XXXX00000X",
    "XXXXX00005", "XXXXX00006", "XXXXX00007", "XXXXX00008", "XXXXX00009",
}};
constexpr bool UPCEExpansionWellFormed() {
  for (const std::string_view Template : UPCEExpansion) {
    // With the number system in front the expansion is the 11 digits of a UPC-A text.
    if (Template.size() + 1 != UPCEWeights.size()) return false;
    std::size_t DataDigits = 0;
    for (const char Character : Template) DataDigits += Character == 'X';
    if (DataDigits != UPCEDataDigits - 1) return false;
  }
  return true;
}
static_assert(UPCEExpansionWellFormed(), "UPC-E templates: 10 characters, 5 data digits");

template <std::size_t Digits>
void PrepareWeighted(const char* CodeText, std::size_t Length, char* Symbol,
                     const TCheckWeights& Weights) {
  TransferFixedLength(CodeText, Length, Symbol, Digits, PreparedDigits);
  AddCheckDigit(Symbol, Weights);
}

void PrepareEAN8(char* CodeText, std::size_t Length, char* Symbol) {
  PrepareWeighted<EAN8Digits>(CodeText, Length, Symbol, EAN8CheckWeights);
}
void PrepareEAN13(char* CodeText, std::size_t Length, char* Symbol) {
  PrepareWeighted<EAN13Digits>(CodeText, Length, Symbol, EAN13CheckWeights);
}
void PrepareUPCA(char* CodeText, std::size_t Length, char* Symbol) {
  PrepareWeighted<UPCADigits>(CodeText, Length, Symbol, UPCACheckWeights);
}
void PrepareUPCE(char* CodeText, std::size_t Length, char* Symbol) {
  TransferFixedLength(CodeText, Length, Symbol, UPCEDataDigits, PreparedDigits);
  AppendCheckDigit(Symbol, ExpandUPCE(Symbol));
}

// --- Encoders ----------------------------------------------------------------------------

// The number sets and guards as module entries, worked out at compile time, so that a
// digit is one fixed-size copy.
using TDigitModules = std::array<std::uint8_t, DigitWidth>;
constexpr std::array<TDigitModules, 10> MakeDigitModules(const TDigitPatterns& Set) {
  std::array<TDigitModules, 10> Modules{};
  for (std::size_t Digit = 0; Digit < Modules.size(); ++Digit) {
    Modules[Digit] = ModulesOf<DigitWidth>(Set[Digit]);
  }
  return Modules;
}
constexpr auto ModulesA = MakeDigitModules(NumberSetA);
constexpr auto ModulesB = MakeDigitModules(NumberSetB);
constexpr auto ModulesC = MakeDigitModules(NumberSetC);

// ISO/IEC 15420:2009, symbol structure: the normal guard bar pattern (101), the centre
// guard (01010), the UPC-E special guard (010101), the add-on's start (1011) and the
// separator between add-on digits (01).
constexpr auto NormalGuard = ModulesOf<3>("101");
constexpr auto CentreGuard = ModulesOf<5>("01010");
constexpr auto UPCEEndGuard = ModulesOf<6>("010101");
constexpr auto AddonStartGuard = ModulesOf<4>("1011");
constexpr auto AddonSeparator = ModulesOf<2>("01");

// The add-on starts after the 95 modules of EAN-13/UPC-A and a 9-module gap, inside what
// both allow (7 to 12 modules after EAN-13, 9 to 12 after UPC-A); its last counted module
// is the light one after its last bar.
constexpr std::size_t AddonStart = 95 + 9;

using TModules = std::array<std::uint8_t, ModuleCapacity>;

template <std::size_t Size>
std::size_t Put(TModules& Modules, std::size_t Position,
                const std::array<std::uint8_t, Size>& Source) {
  std::copy_n(Source.data(), Size, Modules.data() + Position);
  return Position + Size;
}

const TDigitModules& LeftHalfModules(char Parity, char Digit) {
  return (Parity == 'B' ? ModulesB : ModulesA)[DigitValue(Digit)];
}

// Start guard, left half (set A or B by Parity), centre guard, right half (set C), end
// guard. Returns the module count.
std::int32_t PutTwoHalves(TModules& Modules, std::string_view Parity, const char* Left,
                          const char* Right) {
  std::size_t Position = Put(Modules, 0, NormalGuard);
  for (std::size_t Digit = 0; Digit < Parity.size(); ++Digit) {
    Position = Put(Modules, Position, LeftHalfModules(Parity[Digit], Left[Digit]));
  }
  Position = Put(Modules, Position, CentreGuard);
  for (std::size_t Digit = 0; Digit < Parity.size(); ++Digit) {
    Position = Put(Modules, Position, ModulesC[DigitValue(Right[Digit])]);
  }
  return static_cast<std::int32_t>(Put(Modules, Position, NormalGuard));
}

// Returns the module count, the light module after the add-on's last bar included.
std::int32_t PutAddon(TModules& Modules, const char* Digits, std::string_view Parity) {
  std::size_t Position = Put(Modules, AddonStart, AddonStartGuard);
  for (std::size_t Digit = 0; Digit < Parity.size(); ++Digit) {
    if (Digit > 0) Position = Put(Modules, Position, AddonSeparator);
    Position = Put(Modules, Position, LeftHalfModules(Parity[Digit], Digits[Digit]));
  }
  return static_cast<std::int32_t>(Position + 1);
}

// --- Layout -------------------------------------------------------------------------------

// Data bars end at 0.917 of the full height: at 68.08 of EAN-13's 74.24 modules, so the
// guard bars reach 6.16 modules lower (ISO/IEC 15420:2009 draws them 5 modules longer); at
// the 56.24 modules of EAN-8 and UPC-E the guard extension is 4.67 modules. The digits
// stand in the gap between the guard bars.
constexpr long double DataBarHeight = 0.917L;
// The output height counts the text line from 0.9336 of the full height (69.31 of 74.24
// modules, about the 69.24-module data-bar height of 4.3.3).
constexpr long double TextLineHeight = 0.9336L;
// EAN-13 and UPC-A have a 10-module margin on either side, in which their outer digits
// stand (ISO/IEC 15420:2009 asks for at least 11 and 7 modules for EAN-13, 9 and 9 for UPC-A);
// EAN-8 and UPC-E are drawn without one, as their text needs none.
constexpr std::int32_t OuterDigitMargin = 10;

constexpr TLinearProportions TallProportions = {TallBarHeightModules, OuterDigitMargin,
                                                DataBarHeight, TextLineHeight};
constexpr TLinearProportions ShortProportions = {BarHeightModules, 0, DataBarHeight,
                                                 TextLineHeight};
static_assert(AddonStart == 3 + 2 * 6 * DigitWidth + 5 + 3 + 9, "the add-on follows 95 modules");

// Start guard, Digits data characters, centre guard, Digits data characters, end guard.
constexpr std::int32_t LeftHalfStart = NormalGuard.size();
constexpr std::int32_t HalfWidth(std::int32_t Digits) { return Digits * DigitWidth; }
constexpr std::int32_t RightHalfStart(std::int32_t Digits) {
  return LeftHalfStart + HalfWidth(Digits) + CentreGuard.size();
}
// The module under whose left edge the digits of a half are centred: the half's middle.
constexpr std::int32_t LeftHalfMiddle(std::int32_t Digits) {
  return LeftHalfStart + HalfWidth(Digits) / 2;
}
constexpr std::int32_t RightHalfMiddle(std::int32_t Digits) {
  return RightHalfStart(Digits) + HalfWidth(Digits) / 2;
}
static_assert(LeftHalfMiddle(6) == 24 && RightHalfMiddle(6) == 71);
static_assert(LeftHalfMiddle(4) == 17 && RightHalfMiddle(4) == 50);

constexpr void AddTwoHalves(TSymbolLayout& Layout, std::int32_t Digits) {
  const std::int32_t LeftEnd = LeftHalfStart + HalfWidth(Digits);
  const std::int32_t RightStart = RightHalfStart(Digits);
  const std::int32_t RightEnd = RightStart + HalfWidth(Digits);
  Layout.AddZone(0, LeftHalfStart, TZoneKind::Guard);
  Layout.AddZone(LeftHalfStart, LeftEnd, TZoneKind::Data);
  Layout.AddZone(LeftEnd, RightStart, TZoneKind::Guard);
  Layout.AddZone(RightStart, RightEnd, TZoneKind::Data);
  Layout.AddZone(RightEnd, RightEnd + static_cast<std::int32_t>(NormalGuard.size()),
                 TZoneKind::Guard);
}

constexpr TTextGroup DigitGroup(std::int32_t First, std::int32_t Count, std::int32_t Anchor,
                                std::int32_t Offset = 0) {
  return {static_cast<std::uint8_t>(First), static_cast<std::uint8_t>(Count),
          static_cast<std::int16_t>(Anchor), static_cast<std::int8_t>(Offset),
          TTextRow::UnderDataBars};
}

// The symbol text and the add-on digits behind it, which their own group shows.
TShownText ShowWithAddOn(const TLLBarcode& Barcode) {
  TShownText Text = ShowSymbol(Barcode);
  Text.Append(std::string_view(Barcode.Params.CodeAddon,
                               strnlen(Barcode.Params.CodeAddon, CodeAddonCapacity)));
  return Text;
}

// UPC-E shows its six digits; the check digit is carried by the number sets alone.
constexpr std::size_t UPCEShownDigits = UPCEDataDigits;
TShownText ShowUPCEDigits(const TLLBarcode& Barcode) {
  TShownText Text;
  Text.Append(std::string_view(Barcode.Symbol, strnlen(Barcode.Symbol, UPCEShownDigits)));
  return Text;
}

// The leading digit of EAN-13 and UPC-A stands in the middle of the left margin, UPC-A's
// check digit in the middle of the ten modules right of the last module.
constexpr std::int32_t LeftMarginMiddle = -OuterDigitMargin / 2;
constexpr std::int32_t RightMarginMiddle = 1 + OuterDigitMargin / 2;
constexpr std::int32_t MainSymbolModules = RightHalfStart(6) + HalfWidth(6) + 3;  // 95

// Quiet zones, left and right, in modules: EAN-13 11/7, EAN-8 7/7, UPC-A 9/9, UPC-E 9/7,
// and with an add-on 5 after the add-on's last bar (the gap between symbol and add-on
// belongs to the layout): ISO/IEC 15420:2009 5.2.3 and GS1 General Specifications 5.2.3.4
// (figure 5.2.3.4-1).
constexpr TQuietZone EAN8QuietZone = QuietZoneBeside(7, 7);
constexpr TQuietZone EAN13QuietZone = QuietZoneBeside(11, 7);
constexpr TQuietZone UPCAQuietZone = QuietZoneBeside(9, 9);
constexpr TQuietZone UPCEQuietZone = QuietZoneBeside(9, 7);
constexpr std::int32_t AddOnRightQuietZone = 5;

constexpr TSymbolLayout MakeEAN8Layout() {
  TSymbolLayout Layout;
  Layout.QuietZone = EAN8QuietZone;
  Layout.Linear = &ShortProportions;
  Layout.Font = FontScaledToTallBars;
  AddTwoHalves(Layout, 4);
  Layout.AddGroup(DigitGroup(0, 4, LeftHalfMiddle(4)));
  // One module left of the half's middle.
  Layout.AddGroup(DigitGroup(4, 4, RightHalfMiddle(4) - 1));
  Layout.MakeText = ShowSymbol;
  return Layout;
}

constexpr TSymbolLayout MakeEAN13Layout() {
  TSymbolLayout Layout;
  Layout.QuietZone = EAN13QuietZone;
  Layout.Linear = &TallProportions;
  Layout.Font = FontOfTallBars;
  AddTwoHalves(Layout, 6);
  // The leading digit has no bars of its own.
  Layout.AddGroup(DigitGroup(0, 1, 0, LeftMarginMiddle));
  Layout.AddGroup(DigitGroup(1, 6, LeftHalfMiddle(6)));
  Layout.AddGroup(DigitGroup(7, 6, RightHalfMiddle(6)));
  Layout.MakeText = ShowWithAddOn;
  return Layout;
}

constexpr TSymbolLayout MakeUPCALayout() {
  TSymbolLayout Layout;
  Layout.QuietZone = UPCAQuietZone;
  Layout.Linear = &TallProportions;
  Layout.Font = FontOfTallBars;
  AddTwoHalves(Layout, 6);
  // The number system and the check digit stand in the margins, beside their own bars.
  Layout.AddGroup(DigitGroup(0, 1, 0, LeftMarginMiddle));
  Layout.AddGroup(DigitGroup(1, 5, LeftHalfMiddle(6)));
  Layout.AddGroup(DigitGroup(6, 5, RightHalfMiddle(6)));
  Layout.AddGroup(DigitGroup(11, 1, MainSymbolModules - 1, RightMarginMiddle));
  Layout.MakeText = ShowWithAddOn;
  return Layout;
}

constexpr TSymbolLayout MakeUPCELayout() {
  TSymbolLayout Layout;
  Layout.QuietZone = UPCEQuietZone;
  Layout.Linear = &ShortProportions;
  Layout.Font = FontScaledToTallBars;
  const std::int32_t DataEnd = LeftHalfStart + HalfWidth(6);
  Layout.AddZone(0, LeftHalfStart, TZoneKind::Guard);
  Layout.AddZone(LeftHalfStart, DataEnd, TZoneKind::Data);
  Layout.AddZone(DataEnd, DataEnd + static_cast<std::int32_t>(UPCEEndGuard.size()),
                 TZoneKind::Guard);
  Layout.AddGroup(DigitGroup(0, ToTheEnd, MiddleOfSymbol));
  Layout.MakeText = ShowUPCEDigits;
  // The drawing with text leaves the six shown digits in Symbol.
  Layout.ShownTextReplacesSymbol = true;
  return Layout;
}

// The add-on, its gap included, starts below its digits, which stand above it centred on
// its middle: module 114 is the middle of the 20 modules of a 2-digit add-on, 127 half a
// module left of the middle of the 47 of a 5-digit one. Its digits follow the SymbolLength
// characters of the symbol text in the shown text.
constexpr std::int32_t AddOnModules(std::int32_t Digits) {
  return static_cast<std::int32_t>(AddonStartGuard.size() + Digits * DigitWidth +
                                   (Digits - 1) * AddonSeparator.size());
}
static_assert(AddOnModules(2) == 20 && AddOnModules(5) == 47);

constexpr TSymbolLayout WithAddOn(TSymbolLayout Layout, std::int32_t SymbolLength,
                                  std::int32_t Digits) {
  const std::int32_t Width = AddOnModules(Digits);
  Layout.QuietZone.Right = AddOnRightQuietZone;
  // The light module after the last bar belongs to the add-on.
  Layout.AddZone(MainSymbolModules, static_cast<std::int32_t>(AddonStart) + Width + 1,
                 TZoneKind::AddOn);
  Layout.AddGroup({static_cast<std::uint8_t>(SymbolLength), ToTheEnd,
                   static_cast<std::int16_t>(AddonStart + Width / 2), 0, TTextRow::AboveBars});
  return Layout;
}
static_assert(AddonStart + AddOnModules(2) / 2 == 114 && AddonStart + AddOnModules(5) / 2 == 127);

constexpr TSymbolLayout EAN8Layout = MakeEAN8Layout();
constexpr TSymbolLayout UPCELayout = MakeUPCELayout();
constexpr TSymbolLayout EAN13Layout = MakeEAN13Layout();
constexpr TSymbolLayout UPCALayout = MakeUPCALayout();
// Indexed by the add-on's digit count: none, 2 or 5.
constexpr TSymbolLayout EAN13Layout2 = WithAddOn(EAN13Layout, 13, 2);
constexpr TSymbolLayout EAN13Layout5 = WithAddOn(EAN13Layout, 13, 5);
constexpr TSymbolLayout UPCALayout2 = WithAddOn(UPCALayout, 12, 2);
constexpr TSymbolLayout UPCALayout5 = WithAddOn(UPCALayout, 12, 5);

struct TAddOnLayouts {
  const TSymbolLayout* None;
  const TSymbolLayout* TwoDigits;
  const TSymbolLayout* FiveDigits;
};
constexpr TAddOnLayouts EAN13Layouts = {&EAN13Layout, &EAN13Layout2, &EAN13Layout5};
constexpr TAddOnLayouts UPCALayouts = {&UPCALayout, &UPCALayout2, &UPCALayout5};

// The add-on behind EAN-13 and UPC-A: none, 2 or 5 digits. A wrong length is refused after
// the main symbol is complete.
void EncodeAddOn(TLLBarcode& Barcode, const TAddOnLayouts& Layouts) {
  switch (strnlen(Barcode.Params.CodeAddon, CodeAddonCapacity)) {
    case 0: Barcode.Layout = Layouts.None; return;
    case 2: Barcode.EncodeAddon2(); Barcode.Layout = Layouts.TwoDigits; return;
    case 5: Barcode.EncodeAddon5(); Barcode.Layout = Layouts.FiveDigits; return;
    default: throw EOverflow("BarLL: Wrong Addoncode");
  }
}

// Digits data digits before the check digit; a scanner reports UPC-E with its number
// system 0 in front (Leading).
void ReadFixedLength(std::size_t Digits, std::string_view Leading, const TReadoutInput& Input,
                     TReadout& Readout) {
  const std::string_view Typed = Input.Typed;
  const std::string_view Symbol = Input.Prepared;
  Readout.Data = std::string(Leading) + std::string(Symbol);
  CountReplaced(Typed.substr(0, Digits), Symbol, "is not a digit", Readout);
  TellReplaced(Input.WithArticle, Readout);
  // The characters the symbol never holds count as the typed text, digits or not.
  for (std::size_t Index = Digits; Index < Typed.size(); ++Index) {
    if (!IsDigit(Typed[Index])) {
      AddFault(Readout, TFaultKind::Character, Index + 1,
               CharacterAt(Typed[Index], Index) + " is not a digit");
    }
  }
  if (Typed.size() < Digits || Typed.size() > Digits + 1) {
    AddFault(Readout, TFaultKind::Length, 0,
             std::to_string(Typed.size()) + " digits, expected " + std::to_string(Digits) + " or " +
                 std::to_string(Digits + 1));
  }
  if (Typed.size() < Digits) {
    Readout.Changes.push_back(CountOf(Digits - Typed.size(), "zero", "zeros") + " added to make " +
                              std::to_string(Digits) + " digits");
  }
  if (Typed.size() > Digits && Symbol.size() > Digits && Typed[Digits] != Symbol[Digits]) {
    Readout.CheckDigitReplaced = true;
    Readout.Changes.push_back("check digit " + std::string(1, Typed[Digits]) + " replaced by " +
                              std::string(1, Symbol[Digits]));
    if (IsDigit(Typed[Digits])) {
      AddFault(Readout, TFaultKind::CheckDigit, Digits + 1,
               "check digit is " + std::string(1, Typed[Digits]) + ", expected " +
                   std::string(1, Symbol[Digits]));
    }
  }
  if (Typed.size() > Digits + 1) {
    Readout.Changes.push_back(CountOf(Typed.size() - Digits - 1, "character", "characters") +
                              " after the check digit left out");
  }
}

// The add-on has 2 or 5 digits; anything else refuses to encode, so only the command line,
// which reads the text before it draws, meets a wrong length here.
void ReadAddOn(const TBarcodeParams& Params, TReadout& Readout) {
  const std::string_view AddOn(Params.CodeAddon, strnlen(Params.CodeAddon, CodeAddonCapacity));
  // The add-on's encoder takes each character's digit value, 0 for anything else.
  for (const char Character : AddOn) Readout.AddOn += static_cast<char>('0' + DigitValue(Character));
  for (std::size_t Index = 0; Index < AddOn.size(); ++Index) {
    if (!IsDigit(AddOn[Index])) {
      AddFault(Readout, TFaultKind::AddOn, Index + 1,
               "add-on " + CharacterAt(AddOn[Index], Index) + " is not a digit");
    }
  }
  if (Readout.AddOn != AddOn) {
    Readout.Changes.push_back("add-on " + std::string(AddOn) + " read as " + Readout.AddOn);
  }
  if (AddOn.size() != 0 && AddOn.size() != 2 && AddOn.size() != 5) {
    AddFault(Readout, TFaultKind::AddOn, 0,
             "add-on of " + CountOf(AddOn.size(), "digit", "digits") + ", expected 2 or 5");
  }
}

void ReadEAN8(const TReadoutInput& Input, TReadout& Readout) { ReadFixedLength(7, "", Input, Readout); }
void ReadUPCE(const TReadoutInput& Input, TReadout& Readout) { ReadFixedLength(6, "0", Input, Readout); }
void ReadEAN13(const TReadoutInput& Input, TReadout& Readout) {
  ReadFixedLength(12, "", Input, Readout);
  ReadAddOn(Input.Params, Readout);
}
void ReadUPCA(const TReadoutInput& Input, TReadout& Readout) {
  ReadFixedLength(11, "", Input, Readout);
  ReadAddOn(Input.Params, Readout);
}

}  // namespace

// The GS1 symbol size tables for EAN/UPC, in millimetres: smallest and largest X, and the
// smallest height of the data bars at the smallest X.
// - Point of sale: the GS1 General Specifications, Release 18, Ratified, Jan 2018, hold
//   EAN-13, EAN-8, UPC-A and UPC-E scanned at the retail point of sale to table 1, in
//   section 5.9.3.1 (sections 2.1.3.3 and 2.1.4, pages 32 and 39; that edition numbers the
//   tables' section 5.9.3). The rows of that table were not in the copy read
//   (https://fliphtml5.com/fbtj/xroj/GS1_General_Specifications/). The figures are those
//   GS1 Sweden's size guide (https://gs1.se/en/guides/how-to-guides/size-guide/) gives from
//   the General Specifications, naming no edition or table: EAN-8 and "EAN-13 on a consumer
//   item" X from 0.264 to 0.660, bars of at least 14.58 and 18.28. For UPC-A and UPC-E,
//   which that guide gives no row, GS1 Bulgaria's "GS1 Family" page
//   (http://www.gs1bg.org/lang_en/products.php?menu=1,2,2,0,0) gives the smallest and
//   largest symbol 29.83 and 74.58 mm wide (UPC-A, 113 modules with its quiet zones) and
//   17.69 and 44.22 mm (UPC-E, 67 modules): X from 0.264 to 0.660; and their height as
//   EAN-13's, rounded to 21 mm: the bars of EAN-13's row.
// - General distribution: GS1 Sweden's "EAN-13 on an outer packaging": X from 0.495 to
//   0.660, bars of at least 34.28.
// Releases 21 to 26 number the same tables 5.12.3.1 (table 1, retail point of sale) and
// 5.12.3.2 (table 2, general distribution); their bar heights agree with ISO/IEC 15420's
// 22.85 mm at the target X of 0.330 mm, scaled to the smallest X (0.264: 18.28 mm).
// The quiet zones the same guide gives, EAN-13 11X and 7X, EAN-8 7X and 7X, UPC-A 9X and
// 9X, UPC-E 9X and 7X, are the layouts' above.
constexpr TPrintLimits EAN8PrintLimits[] = {{TApplication::PointOfSale, 0.264L, 0.660L, 14.58L}};
constexpr TPrintLimits EAN13PrintLimits[] = {{TApplication::PointOfSale, 0.264L, 0.660L, 18.28L},
                                          {TApplication::Logistics, 0.495L, 0.660L, 34.28L}};
constexpr TPrintLimits UPCPrintLimits[] = {{TApplication::PointOfSale, 0.264L, 0.660L, 18.28L}};

extern constexpr TSymbology EAN8Symbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = EAN_8;
  Symbology.TypeName = "EAN_8";
  Symbology.DisplayName = "EAN-8";
  Symbology.WithArticle = "an EAN-8";
  Symbology.Help = "EAN-8: 7 digits, or 8 with the check digit (--lenient: cut or padded with 0)";
  Symbology.Prepare = PrepareEAN8;
  Symbology.Encode = [](TLLBarcode& Barcode) {
    Barcode.EncodeEAN8();
    Barcode.Layout = &EAN8Layout;
  };
  Symbology.ReadOut = ReadEAN8;
  Symbology.ReaderFormat = "EAN8";
  Symbology.PrintLimits = PrintLimitsOf(EAN8PrintLimits);
  return Symbology;
}();

extern constexpr TSymbology EAN13Symbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = EAN_13;
  Symbology.TypeName = "EAN_13";
  Symbology.DisplayName = "EAN-13";
  Symbology.WithArticle = "an EAN-13";
  Symbology.Help = "EAN-13: 12 digits, or 13 with the check digit; --addon 2 or 5\n(--lenient: cut or padded)";
  Symbology.Prepare = PrepareEAN13;
  Symbology.Encode = [](TLLBarcode& Barcode) {
    Barcode.EncodeEAN13();
    EncodeAddOn(Barcode, EAN13Layouts);
  };
  Symbology.TakesAddOn = true;
  Symbology.ReadOut = ReadEAN13;
  Symbology.ReaderFormat = "EAN13";
  Symbology.PrintLimits = PrintLimitsOf(EAN13PrintLimits);
  return Symbology;
}();

extern constexpr TSymbology UPCASymbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = UPC_A;
  Symbology.TypeName = "UPC_A";
  Symbology.DisplayName = "UPC-A";
  Symbology.WithArticle = "a UPC-A";
  Symbology.Help = "UPC-A: 11 digits, or 12 with the check digit; --addon 2 or 5\n(--lenient: cut or padded)";
  Symbology.Prepare = PrepareUPCA;
  Symbology.Encode = [](TLLBarcode& Barcode) {
    Barcode.EncodeUPCA();
    EncodeAddOn(Barcode, UPCALayouts);
  };
  Symbology.TakesAddOn = true;
  Symbology.ReadOut = ReadUPCA;
  Symbology.ReaderFormat = "UPCA";
  Symbology.PrintLimits = PrintLimitsOf(UPCPrintLimits);
  return Symbology;
}();

extern constexpr TSymbology UPCESymbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = UPC_E;
  Symbology.TypeName = "UPC_E";
  Symbology.DisplayName = "UPC-E";
  Symbology.WithArticle = "a UPC-E";
  Symbology.Help = "UPC-E: 6 digits, or 7 with the check digit (--lenient: cut or padded)";
  Symbology.Prepare = PrepareUPCE;
  Symbology.Encode = [](TLLBarcode& Barcode) {
    Barcode.EncodeUPCE();
    Barcode.Layout = &UPCELayout;
  };
  Symbology.ReadOut = ReadUPCE;
  Symbology.ReaderFormat = "UPCE";
  Symbology.PrintLimits = PrintLimitsOf(UPCPrintLimits);
  return Symbology;
}();

std::int32_t ExpandUPCE(const char* Symbol) {
  // A shorter text counts its missing digits as 0 rather than reading past its end.
  const std::size_t Available = strnlen(Symbol, UPCEDataDigits);
  const auto Data = [&](std::size_t Index) {
    return Index < Available ? DigitValue(Symbol[Index]) : 0;
  };

  const std::string_view Template = UPCEExpansion[Data(UPCEDataDigits - 1)];
  // Digit 0 of the expansion is the number system 0, which adds nothing to the sum.
  std::int32_t Sum = 0;
  std::size_t NextData = 0;
  for (std::size_t Position = 0; Position < Template.size(); ++Position) {
    const int Digit = Template[Position] == 'X' ? Data(NextData++) : DigitValue(Template[Position]);
    Sum += Digit * UPCECheckWeights.Values[Position + 1];
  }
  return Sum;
}

void TLLBarcode::EncodeEAN8() {
  ModuleCount = PutTwoHalves(Modules, "AAAA", Symbol, Symbol + 4);
}

void TLLBarcode::EncodeEAN13() {
  // The leading digit has no bars: it is carried by the number sets of the left half.
  ModuleCount =
      PutTwoHalves(Modules, ParityEAN13[DigitValue(Symbol[0])], Symbol + 1, Symbol + 7);
}

void TLLBarcode::EncodeUPCA() {
  ModuleCount = PutTwoHalves(Modules, "AAAAAA", Symbol, Symbol + 6);
}

void TLLBarcode::EncodeUPCE() {
  // The check digit has no bars: it is carried by the number sets of the six digits.
  const std::string_view Parity = ParityUPCE[DigitValue(Symbol[6])];
  std::size_t Position = Put(Modules, 0, NormalGuard);
  for (std::size_t Digit = 0; Digit < Parity.size(); ++Digit) {
    Position = Put(Modules, Position, LeftHalfModules(Parity[Digit], Symbol[Digit]));
  }
  ModuleCount = static_cast<std::int32_t>(Put(Modules, Position, UPCEEndGuard));
}

void TLLBarcode::EncodeAddon2() {
  const int Value = 10 * DigitValue(Params.CodeAddon[0]) + DigitValue(Params.CodeAddon[1]);
  ModuleCount = PutAddon(Modules, Params.CodeAddon, ParityAddon2[Value % 4]);
}

void TLLBarcode::EncodeAddon5() {
  const auto Digit = [this](std::size_t Index) { return DigitValue(Params.CodeAddon[Index]); };
  const int Check = (3 * (Digit(0) + Digit(2) + Digit(4)) + 9 * (Digit(1) + Digit(3))) % 10;
  ModuleCount = PutAddon(Modules, Params.CodeAddon, ParityAddon5[Check]);
}
