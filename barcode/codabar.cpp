// Codabar (BS EN 798:1995): the character table, the preparation that frames the code text
// with start and stop letters, and the encoder. The text line leaves out the frame.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "Alphabet.h"
#include "BarLL.h"
#include "Patterns.h"
#include "ReadoutSteps.h"
#include "Symbologies.h"

namespace {

// BS EN 798:1995, the character encodation: Patterns[i] belongs to Chars[i], seven elements
// bar, space, bar, space, bar, space, bar, '1' wide and '0' narrow.
class TBarCodabar {
 public:
  static constexpr std::string_view Chars = "0123456789-$:/.+ABCD";
  static constexpr std::array<std::string_view, 20> Patterns = {
      "0000011", "0000110", "0001001", "1100000", "0010010",  // 0 1 2 3 4
      "1000010", "0100001", "0100100", "0110000", "1001000",  // 5 6 7 8 9
      "0001100", "0011000", "1000101", "1010001", "1010100",  // - $ : / .
      "0010101", "0011010", "0101001", "0001011", "0001110",  // + A B C D
  };
  static constexpr std::string_view StartStopLetters = "ABCD";
};

static_assert(TBarCodabar::Chars.size() == TBarCodabar::Patterns.size());

constexpr std::size_t ElementsPerChar = 7;
constexpr std::size_t MaxWideElements = 3;

// Seven elements each; the digits, '-' and '$' have two wide elements, the rest three.
static_assert(IsWellFormed(TBarCodabar::Patterns,
                           [](std::size_t Index, std::string_view Pattern) {
                             return HasWideElements(Pattern, ElementsPerChar,
                                                    Index < 12 ? MaxWideElements - 1 : MaxWideElements);
                           }),
              "Codabar pattern table mistyped");

constexpr char DefaultStartStop = 'A';

// Start letter, at most MaxCaptionLength characters, stop letter.
constexpr std::size_t MaxSymbolChars = MaxCaptionLength + 2;
static_assert(MaxSymbolChars < SymbolCapacity);

constexpr TAlphabetIndex CodabarIndex = MakeAlphabetIndex(TBarCodabar::Chars);
constexpr TAlphabetIndex StartStopIndex = MakeAlphabetIndex(TBarCodabar::StartStopLetters);

constexpr bool IsStartStop(char Character) {
  return AlphabetPosition(StartStopIndex, Character) != NotInAlphabet;
}

constexpr bool IsCodabarChar(char Character) {
  return AlphabetPosition(CodabarIndex, Character) != NotInAlphabet;
}
static_assert(IsStartStop('D') && !IsStartStop('d') && !IsStartStop('\0'));
static_assert(IsCodabarChar('+') && !IsCodabarChar('E') && !IsCodabarChar('\0'));

// Each character's modules at Wide modules per wide element, worked out at compile time
// from the table above: its seven elements and the narrow gap that follows it. Characters
// differ in width, so an entry is padded with light modules to the widest and the encoder
// copies whole entries: the padding lands where the next character goes or beyond the
// symbol, where the module array is light anyway.
constexpr std::size_t MaxModulesPerChar(std::size_t Wide) {
  return ElementsPerChar - MaxWideElements + MaxWideElements * Wide + 1;
}
template <std::size_t Wide>
struct TCodabarModules {
  std::array<std::uint8_t, MaxModulesPerChar(Wide)> Modules;
  std::size_t Count;  // the character's own modules, gap included
};

template <std::size_t Wide>
constexpr std::array<TCodabarModules<Wide>, TBarCodabar::Patterns.size()> MakeCodabarModules() {
  std::array<TCodabarModules<Wide>, TBarCodabar::Patterns.size()> Table{};
  for (std::size_t Index = 0; Index < Table.size(); ++Index) {
    const std::size_t Modules = AppendPattern(
        Table[Index].Modules.data(), 0,
        WideNarrowWidths<ElementsPerChar>(TBarCodabar::Patterns[Index], Wide));
    Table[Index].Count = Modules + 1;  // the gap, light like the padding
  }
  return Table;
}
template <std::size_t Wide>
constexpr auto CodabarModules = MakeCodabarModules<Wide>();
// A symbol text holds at most SymbolCapacity characters: the last whole-entry copy still
// ends inside the module array.
static_assert((SymbolCapacity - 1) * MaxModulesPerChar(3) + MaxModulesPerChar(3) <= ModuleCapacity);

// Writes the modules of the symbol text's Length characters; returns the module count.
template <std::size_t Wide>
std::size_t PutCodabar(const char* Symbol, std::size_t Length, std::uint8_t* Modules) {
  std::size_t Module = 0;
  for (std::size_t Index = 0; Index < Length; ++Index) {
    // PrepareCodabar lets only table characters through.
    const std::size_t Entry = AlphabetPosition(CodabarIndex, Symbol[Index]);
    if (Entry == NotInAlphabet) continue;
    const TCodabarModules<Wide>& Character = CodabarModules<Wide>[Entry];
    std::copy_n(Character.Modules.data(), Character.Modules.size(), Modules + Module);
    Module += Character.Count;
  }
  return Module;
}

void PrepareCodabarText(char* CodeText, std::size_t Length, char* Symbol) {
  // The parameter record keeps the capitalised text, not only the symbol.
  for (std::size_t Index = 0; Index < Length; ++Index) {
    if (const char Capital = UpperCase(CodeText[Index]); Capital != CodeText[Index]) {
      CodeText[Index] = Capital;
    }
  }

  // The start and stop letters are judged on the typed characters, valid or not.
  std::size_t Count = 0;
  const auto Append = [&](char Character) { Symbol[Count++] = Character; };
  for (std::size_t Index = 0; Index < Length; ++Index) {
    const char Character = CodeText[Index];
    if (Index == 0 && !IsStartStop(Character)) Append(DefaultStartStop);
    if (IsCodabarChar(Character)) Append(Character);
    if (Index + 1 == Length && !IsStartStop(Character)) Append(DefaultStartStop);
  }
  while (Count < 2) Append(DefaultStartStop);

  // A letter A to D inside the symbol would read as a stop; it becomes a 0.
  for (std::size_t Index = 1; Index + 1 < Count; ++Index) {
    if (IsStartStop(Symbol[Index])) Symbol[Index] = '0';
  }
  Symbol[Count] = '\0';
}

// The start and stop letters come from the typed text or are added; what the symbol holds
// in between is the typed text's valid characters, inner start/stop letters made 0. The
// text is capitalised first.
void ReadCodabar(const TReadoutInput& Input, TReadout& Readout) {
  const std::string_view Typed = Input.Typed;
  const std::string_view Symbol = Input.Prepared;
  Readout.Data = std::string(Symbol);
  constexpr std::string_view Valid = "0123456789-$:/.+ABCD";
  std::size_t Dropped = 0;
  for (std::size_t Index = 0; Index < Typed.size(); ++Index) {
    const char Character = Typed[Index];
    const char Capital = UpperCase(Character);
    if (Capital != Character) {
      ++Readout.CharactersCapitalised;
      AddFault(Readout, TFaultKind::LowerCase, Index + 1,
               CharacterAt(Character, Index) + " is lower case");
    }
    if (Valid.find(Capital) == std::string_view::npos) {
      ++Dropped;
      AddFault(Readout, TFaultKind::Character, Index + 1,
               CharacterAt(Character, Index) + " " + NotCarried(Input));
    } else if (Index > 0 && Index + 1 < Typed.size() && Capital >= 'A' && Capital <= 'D') {
      ++Readout.CharactersMadeZero;
      AddFault(Readout, TFaultKind::Character, Index + 1,
               CharacterAt(Character, Index) + " is a start or stop letter inside the text");
    }
  }
  if (Dropped > 0) {
    Readout.Changes.push_back(CountOf(Dropped, "character", "characters") +
                              " a Codabar cannot carry left out");
  }
  if (Readout.CharactersMadeZero > 0) {
    Readout.Changes.push_back(
        CountOf(static_cast<std::size_t>(Readout.CharactersMadeZero), "start or stop letter",
                "start or stop letters") +
        " inside the text became 0");
  }
  if (Readout.CharactersCapitalised > 0) {
    Readout.Changes.push_back(CountOf(static_cast<std::size_t>(Readout.CharactersCapitalised),
                                      "lower-case letter", "lower-case letters") +
                              " capitalised");
  }
}

}  // namespace

extern constexpr TSymbology CodabarSymbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = Codabar;
  Symbology.TypeName = "Codabar";
  Symbology.DisplayName = "Codabar";
  Symbology.WithArticle = "a Codabar";
  Symbology.Help = "Codabar: 0-9 - $ : / . +, start and stop letters A-D (A added if absent)";
  Symbology.Alphabet = "a Codabar character";
  Symbology.Prepare = PrepareCodabarText;
  Symbology.Encode = [](TLLBarcode& Barcode) {
    Barcode.EncodeCodabar();
    Barcode.Layout = &FramedTextLayout;
  };
  Symbology.ReadOut = ReadCodabar;
  Symbology.ReaderFormat = "Codabar";
  return Symbology;
}();

void PrepareCodabar(char* CodeText, char* Symbol) {
  PrepareCodabarText(CodeText, strnlen(CodeText, MaxCaptionLength), Symbol);
}

void TLLBarcode::EncodeCodabar() {
  const std::size_t Length = strnlen(Symbol, SymbolCapacity);
  const std::size_t Count = Params.Ratio == Ratio_3 ? PutCodabar<3>(Symbol, Length, Modules.data())
                                                    : PutCodabar<2>(Symbol, Length, Modules.data());
  ModuleCount = static_cast<std::int32_t>(Count);
}
