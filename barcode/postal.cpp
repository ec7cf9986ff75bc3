// POSTNET and the FIM marks (USPS Publication 25, Designing Letter and Reply Mail): the bar
// tables, the preparation with POSTNET's check digit, one module entry per bar position,
// and the bar dimensions the drawing reads.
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
#include "Readout.h"
#include "ReadoutSteps.h"
#include "Symbologies.h"

namespace {

// Patterns[d] is digit d as five bars, '1' full height and '0' half height: two of five
// bars full, weights 7 4 2 1 0. FimPatterns holds the marks A, B and C as nine bar
// positions, '1' a bar and '0' none.
class TBarPostnet {
 public:
  static constexpr std::string_view Chars = "0123456789";
  static constexpr std::array<std::string_view, 10> Patterns = {
      "11000", "00011", "00101", "00110", "01001", "01010", "01100", "10001", "10010", "10100",
  };
  static constexpr std::array<std::string_view, 3> FimPatterns = {
      "110010011",  // FIM-A
      "101101101",  // FIM-B
      "110101011",  // FIM-C
  };
};

static_assert(TBarPostnet::Chars.size() == TBarPostnet::Patterns.size());

constexpr std::uint8_t FrameBar = 1;  // full-height bar at either end
constexpr std::array<std::string_view, 3> FimNames = {"FIM-A", "FIM-B", "FIM-C"};
static_assert(FimNames.size() == TBarPostnet::FimPatterns.size());

constexpr std::size_t BarsPerDigit = 5;
constexpr std::size_t BarsPerMark = 9;
// Frame bar, at most SymbolCapacity digits, frame bar.
static_assert(1 + SymbolCapacity * BarsPerDigit + 1 <= ModuleCapacity);

static_assert(IsWellFormed(TBarPostnet::Patterns,
                           [](std::size_t, std::string_view Pattern) {
                             return HasWideElements(Pattern, BarsPerDigit, 2);
                           }),
              "POSTNET digits: ten distinct patterns of five bars, two full");
static_assert(IsWellFormed(TBarPostnet::FimPatterns,
                           [](std::size_t, std::string_view Pattern) {
                             return Pattern.size() == BarsPerMark;
                           }),
              "FIM marks: three distinct patterns of nine positions");

constexpr TAlphabetIndex PostnetIndex = MakeAlphabetIndex(TBarPostnet::Chars);

// The tables above as module entries, worked out at compile time, so that a digit or a
// mark is one fixed-size copy.
template <std::size_t Bars, std::size_t Count>
constexpr std::array<std::array<std::uint8_t, Bars>, Count> MakeBars(
    const std::array<std::string_view, Count>& Patterns) {
  std::array<std::array<std::uint8_t, Bars>, Count> Table{};
  for (std::size_t Index = 0; Index < Count; ++Index) Table[Index] = ModulesOf<Bars>(Patterns[Index]);
  return Table;
}
constexpr auto DigitBars = MakeBars<BarsPerDigit>(TBarPostnet::Patterns);
constexpr auto MarkBars = MakeBars<BarsPerMark>(TBarPostnet::FimPatterns);

// Bar dimensions of the USPS mail-piece standards (Publication 25, Designing Letter and
// Reply Mail), in millimetres.
// POSTNET: bars 0.020 in (0.508 mm) wide, 22 bars to the inch, full bars 1/8 in (3.175 mm),
// half bars 0.050 in (1.27 mm); the text line is scaled from five times the full height.
constexpr THeightModulatedProportions PostnetProportions = {0.508L, 25.4L / 22.0L, 3.175L, 1.27L,
                                                            5, false, true};
// FIM: bars 1/32 in (0.79375 mm) wide at a pitch of 1/16 in (1.5875 mm), 5/8 in (15.875 mm)
// tall; a 0 is an empty position. The bars stand at the pitch rounded to whole units.
constexpr THeightModulatedProportions FimProportions = {0.79375L, 1.5875L, 15.875L, 15.875L,
                                                        1, true, false};

// The bars, and the symbol text centred under them; for FIM that is the mark's name. Their
// clear space is set in inches by the USPS Domestic Mail Manual 708.4, not in modules, so
// the quiet zone is no standard one.
constexpr TSymbolLayout BarHeightsLayout(const THeightModulatedProportions& Proportions) {
  TSymbolLayout Layout;
  Layout.HeightModulated = &Proportions;
  Layout.Font = FontScaledToTallBars;
  Layout.MakeText = ShowSymbol;
  return Layout;
}
constexpr TSymbolLayout PostnetLayout = BarHeightsLayout(PostnetProportions);
constexpr TSymbolLayout FimLayout = BarHeightsLayout(FimProportions);

// POSTNET: 5, 9 or 11 digits (ZIP, ZIP+4, delivery point), the code text cut or padded to
// the next of these, and the check digit that makes the digit sum a multiple of 10.
std::size_t PostnetLength(std::size_t Digits) {
  if (Digits >= 11) return 11;
  if (Digits >= 9) return 9;
  return 5;
}
constexpr std::string_view PostnetWeights = "11111111111";
static_assert(IsWeights(PostnetWeights));
constexpr TCheckWeights PostnetCheckWeights = CheckWeights(PostnetWeights);

void PreparePostnet(char* CodeText, std::size_t Length, char* Symbol) {
  TransferFixedLength(CodeText, Length, Symbol, PostnetLength(Length), PreparedDigits);
  AddCheckDigit(Symbol, PostnetCheckWeights);
}

// FIM: the letters of the marks; anything else becomes "0", which selects FIM-C.
constexpr std::string_view FIMChars = "ABCabc";
constexpr TPreparedChars PreparedFIM = MakePreparedChars(FIMChars, false);
static_assert(PreparedFIM['b'] == 'b' && PreparedFIM['D'] == '0');

void PrepareFIM(char* CodeText, std::size_t Length, char* Symbol) {
  TransferValid(CodeText, Length, Symbol, PreparedFIM);
}

// The digits the symbol keeps, then what became of the length.
void ReadPostnet(const TReadoutInput& Input, TReadout& Readout) {
  const std::string_view Typed = Input.Typed;
  const std::string_view Prepared = Input.Prepared;
  const std::size_t Digits = PostnetLength(Typed.size());
  Readout.Data = std::string(Prepared);
  CountReplaced(Typed.substr(0, Digits), Prepared.substr(0, Digits), NotCarried(Input), Readout);
  TellReplaced(Input.WithArticle, Readout);
  for (std::size_t Index = Digits; Index < Typed.size(); ++Index) {
    if (!IsDigit(Typed[Index])) {
      AddFault(Readout, TFaultKind::Character, Index + 1,
               CharacterAt(Typed[Index], Index) + " " + NotCarried(Input));
    }
  }
  if (Typed.size() == Digits) return;
  AddFault(Readout, TFaultKind::Length, 0,
           std::to_string(Typed.size()) + " digits, expected 5, 9 or 11");
  Readout.Changes.push_back(
      Typed.size() < Digits
          ? CountOf(Digits - Typed.size(), "zero", "zeros") + " added to make " +
                std::to_string(Digits) + " digits"
          : CountOf(Typed.size() - Digits, "character", "characters") + " after the " +
                std::to_string(Digits) + " digits left out");
}

// A mark reads as its name, in either case; anything but A or B is FIM-C. The code text
// beyond the first character is never read.
void ReadFIM(const TReadoutInput& Input, TReadout& Readout) {
  const std::string_view Prepared = Input.Prepared;
  Readout.Data = Prepared.empty() || Prepared[0] == '0'
                     ? std::string("FIM-C")
                     : "FIM-" + std::string(1, UpperCase(Prepared[0]));
  const std::string_view Typed = Input.Typed;
  if (Typed.empty()) {
    AddFault(Readout, TFaultKind::Length, 0, "no letter, expected A, B or C");
    Readout.Changes.push_back("no letter: FIM-C");
  } else if (Prepared.empty() || Prepared[0] == '0') {
    AddFault(Readout, TFaultKind::Character, 1, CharacterAt(Typed[0], 0) + " is not A, B or C");
    Readout.Changes.push_back("1 character a FIM cannot carry read as FIM-C");
  }
  const std::size_t Length = Input.Params.CodeText(MaxCaptionLength).size();
  if (Length > 1) {
    AddFault(Readout, TFaultKind::Length, 0, std::to_string(Length) + " characters, expected 1");
    Readout.Changes.push_back(CountOf(Length - 1, "character", "characters") +
                              " after the first left out");
  }
}

}  // namespace

extern constexpr TSymbology PostnetSymbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = Postnet;
  Symbology.TypeName = "Postnet";
  Symbology.DisplayName = "POSTNET";
  Symbology.WithArticle = "a POSTNET";
  Symbology.Help = "POSTNET: 5, 9 or 11 digits, check digit added (--lenient: cut or padded)";
  Symbology.Alphabet = "a digit";
  Symbology.Prepare = PreparePostnet;
  Symbology.Encode = [](TLLBarcode& Barcode) {
    Barcode.EncodePostnet();
    Barcode.Layout = &PostnetLayout;
  };
  Symbology.ReadOut = ReadPostnet;
  return Symbology;
}();

extern constexpr TSymbology FIMSymbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = Postnet_FIM;
  Symbology.TypeName = "Postnet_FIM";
  Symbology.DisplayName = "FIM";
  Symbology.WithArticle = "a FIM";
  Symbology.Help = "FIM facing identification mark: the letter A, B or C";
  Symbology.Prepare = PrepareFIM;
  Symbology.Encode = [](TLLBarcode& Barcode) {
    Barcode.EncodeFIM();
    Barcode.Layout = &FimLayout;
  };
  // The first character picks the mark and the mark's name replaces the symbol text, so
  // the rest of the code text can never show: Encode does not prepare it.
  Symbology.CodeTextUsed = 1;
  Symbology.ReadOut = ReadFIM;
  return Symbology;
}();

void TLLBarcode::EncodePostnet() {
  std::size_t Module = 0;
  Modules[Module++] = FrameBar;
  const std::size_t Length = strnlen(Symbol, SymbolCapacity);
  for (std::size_t Index = 0; Index < Length; ++Index) {
    // The preparation leaves digits only.
    const std::size_t Digit = AlphabetPosition(PostnetIndex, Symbol[Index]);
    if (Digit == NotInAlphabet) continue;
    std::copy_n(DigitBars[Digit].data(), BarsPerDigit, Modules.data() + Module);
    Module += BarsPerDigit;
  }
  Modules[Module++] = FrameBar;
  ModuleCount = static_cast<std::int32_t>(Module);
}

void TLLBarcode::EncodeFIM() {
  const char First = Symbol[0];
  std::size_t Mark = 2;  // FIM-C unless the text asks for A or B
  if (First == 'A' || First == 'a') Mark = 0;
  if (First == 'B' || First == 'b') Mark = 1;

  // The symbol text becomes the mark's name, which is what the drawing shows.
  const std::string_view Name = FimNames[Mark];
  Name.copy(Symbol, Name.size());
  Symbol[Name.size()] = '\0';

  std::copy_n(MarkBars[Mark].data(), BarsPerMark, Modules.data());
  ModuleCount = static_cast<std::int32_t>(BarsPerMark);
}
