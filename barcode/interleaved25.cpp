// Interleaved 2 of 5 (ISO/IEC 16390:2007) and its parcel-post variant: digit pairs, the
// first digit in the bars, the second in the spaces; the check digit that makes an odd
// count even; the parcel-post text grouping.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "Alphabet.h"
#include "BarLL.h"
#include "Patterns.h"
#include "Prepare.h"
#include "ReadoutSteps.h"
#include "Symbologies.h"

namespace {

constexpr std::size_t ElementsPerDigit = 5;
constexpr std::size_t WideElementsPerDigit = 2;

// ISO/IEC 16390:2007, the table of character encodation: "1" is a wide element.
constexpr std::array<std::string_view, 10> TwoOfFivePatterns = {{
    "00110", "10001", "01001", "11000", "00101",  // 0 1 2 3 4
    "10100", "01100", "00011", "10010", "01010",  // 5 6 7 8 9
}};
static_assert(TwoOfFivePatterns.size() == DigitChars.size());
static_assert(IsWellFormed(TwoOfFivePatterns,
                           [](std::size_t, std::string_view Pattern) {
                             return HasWideElements(Pattern, ElementsPerDigit, WideElementsPerDigit);
                           }),
              "2 of 5 table: ten distinct patterns of five elements, two wide");

// ISO/IEC 16390:2007: start narrow bar, narrow space, narrow bar, narrow space; stop wide
// bar, narrow space, narrow bar.
constexpr std::array<std::uint8_t, 4> StartElements = {0, 0, 0, 0};
constexpr std::array<std::uint8_t, 3> StopElements = {1, 0, 0};

constexpr std::size_t ElementCount(std::size_t Digits) {
  return StartElements.size() + ElementsPerDigit * Digits + StopElements.size();
}

// The longest symbol the scratch list holds: 50 digits, the most the preparation gives
// (50 typed digits, or 49 and their check digit).
constexpr std::size_t MaxDigits = (Pattern25Capacity - StartElements.size() - StopElements.size()) /
                                  ElementsPerDigit / 2 * 2;
static_assert(MaxDigits >= MaxCaptionLength);
static_assert(ElementCount(MaxDigits) <= Pattern25Capacity);
static_assert(ElementCount(MaxDigits) * 3 <= ModuleCapacity);

// A digit pair as the encoder writes it, worked out at compile time from the table above:
// its ten element flags (first digit in the bars, second in the spaces) for the scratch
// list, and its modules at Wide modules per wide element. Each digit has the same number
// of wide elements, so every pair has the same width and costs two fixed-size copies.
constexpr std::size_t ElementsPerPair = 2 * ElementsPerDigit;
constexpr std::size_t PairCount = 10 * 10;  // index 10 * first digit + second digit
constexpr std::size_t ModulesPerPair(std::size_t Wide) {
  return ElementsPerPair - 2 * WideElementsPerDigit + 2 * WideElementsPerDigit * Wide;
}
using TPairFlags = std::array<std::uint8_t, ElementsPerPair>;
template <std::size_t Wide>
using TPairModules = std::array<std::uint8_t, ModulesPerPair(Wide)>;

constexpr std::array<TPairFlags, PairCount> MakePairFlags() {
  std::array<TPairFlags, PairCount> Flags{};
  for (std::size_t First = 0; First < 10; ++First) {
    for (std::size_t Second = 0; Second < 10; ++Second) {
      for (std::size_t Index = 0; Index < ElementsPerDigit; ++Index) {
        Flags[10 * First + Second][2 * Index] = TwoOfFivePatterns[First][Index] == '1';
        Flags[10 * First + Second][2 * Index + 1] = TwoOfFivePatterns[Second][Index] == '1';
      }
    }
  }
  return Flags;
}
constexpr auto PairFlags = MakePairFlags();

// The widths of Count elements whose flags say wide (1) or narrow (0).
template <std::size_t Elements>
constexpr TElementWidths<Elements> FlagWidths(const std::uint8_t* Flags, std::size_t Count,
                                              std::size_t Wide) {
  TElementWidths<Elements> Widths{};
  for (std::size_t Element = 0; Element < Count && Element < Elements; ++Element) {
    Widths[Element] = static_cast<std::uint8_t>(Flags[Element] ? Wide : 1);
  }
  return Widths;
}

template <std::size_t Wide>
constexpr std::array<TPairModules<Wide>, PairCount> MakePairModules() {
  std::array<TPairModules<Wide>, PairCount> Modules{};
  for (std::size_t Pair = 0; Pair < PairCount; ++Pair) {
    AppendPattern(Modules[Pair].data(), 0, FlagWidths<ElementsPerPair>(PairFlags[Pair].data(), ElementsPerPair, Wide));
  }
  return Modules;
}
template <std::size_t Wide>
constexpr auto PairModules = MakePairModules<Wide>();

// Start and stop as modules, for the usual case where both begin with a bar.
template <std::size_t Elements, std::size_t Wide>
constexpr auto ElementModules(const std::array<std::uint8_t, Elements>& Flags) {
  const TElementWidths<Elements> Widths = FlagWidths<Elements>(Flags.data(), Elements, Wide);
  std::size_t Count = 0;
  for (const std::uint8_t Width : Widths) Count += Width;
  std::array<std::uint8_t, Elements + (Wide - 1) * Elements> Modules{};
  AppendPattern(Modules.data(), 0, Widths);
  return std::pair{Modules, Count};
}
template <std::size_t Wide>
constexpr auto StartModules = ElementModules<StartElements.size(), Wide>(StartElements);
template <std::size_t Wide>
constexpr auto StopModules = ElementModules<StopElements.size(), Wide>(StopElements);

constexpr std::size_t PairIndex(char First, char Second) {
  // A character that is not a digit counts as 0, the pattern of digit 0.
  return static_cast<std::size_t>(10 * DigitValue(First) + DigitValue(Second));
}

// Writes the scratch list and the modules of the symbol text's Length digits, start and
// stop included; returns the module count.
template <std::size_t Wide>
std::size_t Put25i(TLLBarcode& Barcode, std::size_t Length) {
  std::array<std::uint8_t, Pattern25Capacity>& Pattern25 = Barcode.Pattern25;
  std::size_t Module = 0;
  // Start, stop and an unpaired digit go element by element from the scratch list; an
  // element at an even index is a bar.
  const auto PutElements = [&](std::size_t From, std::size_t To) {
    for (std::size_t Index = From; Index < To; ++Index) {
      const std::uint8_t Width = Pattern25[Index] ? Wide : 1;
      Module = AppendPattern(Barcode.Modules.data(), Module, &Width, 1, Index % 2 == 0);
    }
  };

  std::size_t Element = 0;
  for (const std::uint8_t Flag : StartElements) Pattern25[Element++] = Flag;
  std::copy_n(StartModules<Wide>.first.data(), StartModules<Wide>.second, Barcode.Modules.data());
  Module = StartModules<Wide>.second;
  for (std::size_t First = 0; First + 1 < Length; First += 2) {
    const std::size_t Pair = PairIndex(Barcode.Symbol[First], Barcode.Symbol[First + 1]);
    std::copy_n(PairFlags[Pair].data(), ElementsPerPair, Pattern25.data() + Element);
    std::copy_n(PairModules<Wide>[Pair].data(), ModulesPerPair(Wide),
                Barcode.Modules.data() + Module);
    Element += ElementsPerPair;
    Module += ModulesPerPair(Wide);
  }
  // An odd count (never produced by the preparation) pairs the last digit with a 0 and
  // leaves the stop over the unpaired partner's elements.
  if (Length % 2 == 1) {
    const std::size_t Pair = PairIndex(Barcode.Symbol[Length - 1], '0');
    std::copy_n(PairFlags[Pair].data(), ElementsPerPair, Pattern25.data() + Element);
  }
  const std::size_t Stop = StartElements.size() + ElementsPerDigit * Length;
  std::copy(StopElements.begin(), StopElements.end(), Pattern25.begin() + Stop);
  if (Stop == Element) {
    std::copy_n(StopModules<Wide>.first.data(), StopModules<Wide>.second,
                Barcode.Modules.data() + Module);
    return Module + StopModules<Wide>.second;
  }
  PutElements(Element, Stop + StopElements.size());
  return Module;
}

// The modulo-10 check digit, weighted from the left: 3, 1, 3, ... for Interleaved 2 of 5
// (ISO/IEC 16390:2007 Annex on the check character), 4, 9, 4, ... for the parcel-post
// numbers. A weight for every character of the longest code text.
constexpr std::string_view Interleaved25Weights = "31313131313131313131313131313131313131313131313131";
constexpr std::string_view ParcelPostWeights = "49494949494949494949494949494949494949494949494949";
static_assert(Interleaved25Weights.size() == MaxCaptionLength &&
              ParcelPostWeights.size() == MaxCaptionLength);
static_assert(IsWeights(Interleaved25Weights) && IsWeights(ParcelPostWeights));
constexpr TCheckWeights Interleaved25CheckWeights = CheckWeights(Interleaved25Weights);
constexpr TCheckWeights ParcelPostCheckWeights = CheckWeights(ParcelPostWeights);

// The digits as typed; interleaved 2 of 5 encodes digit pairs, so only an odd count gets a
// check digit.
template <const TCheckWeights& Weights>
void PrepareDigitPairs(char* CodeText, std::size_t Length, char* Symbol) {
  TransferValid(CodeText, Length, Symbol, PreparedDigits);
  if (Length % 2 == 1) AddCheckDigit(Symbol, Weights);
}

// A parcel-post number has 11 or 13 digits and its check digit; any other count is drawn
// as typed, which is no such number.
void ReadParcelPost(const TReadoutInput& Input, TReadout& Readout) {
  ReadInPlace(Input, Readout);
  const std::size_t Length = Input.Typed.size();
  if (Length == 11 || Length == 13) return;
  AddFault(Readout, TFaultKind::Length, 0, std::to_string(Length) + " digits, expected 11 or 13");
  Readout.Changes.push_back(std::to_string(Length) +
                            " digits where a parcel-post number has 11 or 13");
}

// The parcel-post numbers are read in groups; the drawing leaves them so in Symbol.
TShownText ShowParcelPost(const TLLBarcode& Barcode) {
  char Text[SymbolCapacity] = {};
  std::copy_n(Barcode.Symbol, SymbolCapacity - 1, Text);
  Barcode.FormatCode25iPText(Text);
  TShownText Shown;
  Shown.Append(std::string_view(Text));
  return Shown;
}

// One centred line of the grouped numbers, left in Symbol after a drawing with text.
constexpr TSymbolLayout MakeParcelPostLayout() {
  TSymbolLayout Layout = CentredLineLayout(ShowParcelPost);
  Layout.ShownTextReplacesSymbol = true;
  return Layout;
}
constexpr TSymbolLayout ParcelPostLayout = MakeParcelPostLayout();

}  // namespace

extern constexpr TSymbology Interleaved25Symbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = CODE25i;
  Symbology.TypeName = "CODE25i";
  Symbology.DisplayName = "Interleaved 2 of 5";
  Symbology.WithArticle = "an Interleaved 2 of 5";
  Symbology.Help = "Interleaved 2 of 5: digits; an odd count gets a check digit";
  Symbology.Alphabet = "a digit";
  Symbology.Prepare = PrepareDigitPairs<Interleaved25CheckWeights>;
  Symbology.Encode = [](TLLBarcode& Barcode) {
    Barcode.Encode25i();
    Barcode.Layout = &SymbolTextLayout;
  };
  Symbology.ReaderFormat = "ITF";
  return Symbology;
}();

extern constexpr TSymbology ParcelPost25Symbology = [] {
  TSymbology Symbology = Interleaved25Symbology;
  Symbology.CodeType = CODE25iP;
  Symbology.TypeName = "CODE25iP";
  Symbology.Help = "Interleaved 2 of 5 parcel-post number: 11 or 13 digits, check digit added";
  Symbology.Prepare = PrepareDigitPairs<ParcelPostCheckWeights>;
  Symbology.Encode = [](TLLBarcode& Barcode) {
    Barcode.Encode25i();
    Barcode.Layout = &ParcelPostLayout;
  };
  Symbology.ReadOut = ReadParcelPost;
  return Symbology;
}();

void TLLBarcode::Encode25i() {
  const std::size_t Length = strnlen(Symbol, MaxDigits);
  const std::size_t Count = Params.Ratio == Ratio_3 ? Put25i<3>(*this, Length)
                                                    : Put25i<2>(*this, Length);
  ModuleCount = static_cast<std::int32_t>(Count);
}

// 14 characters: 5 . 3 . 3 . 2, three spaces, the last. 12 characters: 2 . characters 3 to
// IdentSplit, three spaces, the rest up to 11, three spaces, the last. Text holds room for
// the display form (at most 21 characters and the terminator); other lengths stay.
void TLLBarcode::FormatCode25iPText(char* Text) const {
  const std::string_view Source(Text);
  TFixedString<SymbolCapacity - 1> Result;
  if (Source.size() == 14) {
    Result.Append(Characters(Source, 1, 5));
    Result.Append(".");
    Result.Append(Characters(Source, 6, 8));
    Result.Append(".");
    Result.Append(Characters(Source, 9, 11));
    Result.Append(".");
    Result.Append(Characters(Source, 12, 13));
    Result.Append("   ");
    Result.Append(Characters(Source, 14, 14));
  } else if (Source.size() == 12) {
    // Beyond these bounds the ranges below are empty or whole anyway.
    const std::int32_t Split = std::clamp<std::int32_t>(Params.IdentSplit, 0, 11);
    Result.Append(Characters(Source, 1, 2));
    Result.Append(".");
    Result.Append(Characters(Source, 3, Split));
    Result.Append("   ");
    Result.Append(Characters(Source, Split + 1, 11));
    Result.Append("   ");
    Result.Append(Characters(Source, 12, 12));
  } else {
    return;
  }
  std::memcpy(Text, Result.c_str(), Result.size() + 1);
}
