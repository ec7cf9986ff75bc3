// Code 93 (AIM USS Code 93, ANSI/AIM BC5-1995): 43 characters of its own and four shift
// characters that make full ASCII of two symbol characters, the two check characters C and
// K, start and stop, and the termination bar after the stop.
#include <array>
#include <cstring>
#include <string>

#include "BarLL.h"
#include "Patterns.h"
#include "Symbologies.h"

namespace {

constexpr std::size_t ValueCount = 47;
constexpr std::size_t ElementsPerChar = 6;
constexpr std::size_t ModulesPerChar = 9;

// AIM USS Code 93, the table of character encodation: the widths in modules of bar, space,
// bar, space, bar, space for the values 0 to 46 (0-9, A-Z, - . space $ / + %, then the
// shift characters ($) (%) (/) (+)).
constexpr std::array<std::string_view, ValueCount> Widths = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114",  //  0-7
    "131211", "141111", "211113", "211212", "211311", "221112", "221211", "231111",  //  8-F
    "112113", "112212", "112311", "122112", "132111", "111123", "111222", "111321",  //  G-N
    "121122", "131121", "212112", "212211", "211122", "211221", "221121", "222111",  //  O-V
    "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",  //  W-$
    "112131", "113121", "211131", "121221", "312111", "311121", "122211",            //  /-(+)
};
// The start and the stop character; the stop is followed by a one-module termination bar.
constexpr std::string_view StartStopWidths = "111141";

// Every character is three bars and three spaces of 1 to 4 modules, 9 modules in all.
constexpr bool IsCode93Widths(std::size_t, std::string_view Entry) {
  if (Entry.size() != ElementsPerChar) return false;
  std::size_t Total = 0;
  for (const char Width : Entry) {
    if (Width < '1' || Width > '4') return false;
    Total += static_cast<std::size_t>(Width - '0');
  }
  return Total == ModulesPerChar;
}
static_assert(IsWellFormed(Widths, IsCode93Widths), "Code 93 width table mistyped");
static_assert(IsCode93Widths(0, StartStopWidths));

// The characters of values 0 to 42.
constexpr std::string_view Code93Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
static_assert(Code93Chars.size() == 43);
constexpr std::uint8_t ShiftDollar = 43;   // ($)
constexpr std::uint8_t ShiftPercent = 44;  // (%)
constexpr std::uint8_t ShiftSlash = 45;    // (/)
constexpr std::uint8_t ShiftPlus = 46;     // (+)

// Full ASCII: each ASCII character as one or two symbol values (AIM USS Code 93, the full
// ASCII table). The characters of the symbology stand for themselves; the others are a
// shift character and a letter (or a digit-free punctuation letter).
struct TAsciiPair {
  std::uint8_t First = 0;
  std::uint8_t Second = 0;
  std::uint8_t Count = 0;
};

constexpr std::uint8_t ValueOf(char Character) {
  return static_cast<std::uint8_t>(Code93Chars.find(Character));
}

constexpr std::array<TAsciiPair, 128> MakeAsciiTable() {
  std::array<TAsciiPair, 128> Table{};
  const auto Shifted = [&](std::size_t Code, std::uint8_t Shift, char Letter) {
    Table[Code] = {Shift, ValueOf(Letter), 2};
  };
  Shifted(0, ShiftPercent, 'U');                                                       // NUL
  for (std::size_t Code = 1; Code <= 26; ++Code) Shifted(Code, ShiftDollar, static_cast<char>('A' + Code - 1));
  for (std::size_t Code = 27; Code <= 31; ++Code) Shifted(Code, ShiftPercent, static_cast<char>('A' + Code - 27));
  for (std::size_t Code = 33; Code <= 58; ++Code) Shifted(Code, ShiftSlash, static_cast<char>('A' + Code - 33));
  for (std::size_t Code = 59; Code <= 63; ++Code) Shifted(Code, ShiftPercent, static_cast<char>('F' + Code - 59));
  Shifted(64, ShiftPercent, 'V');                                                      // @
  for (std::size_t Code = 91; Code <= 95; ++Code) Shifted(Code, ShiftPercent, static_cast<char>('K' + Code - 91));
  Shifted(96, ShiftPercent, 'W');                                                      // `
  for (std::size_t Code = 97; Code <= 122; ++Code) Shifted(Code, ShiftPlus, static_cast<char>('A' + Code - 97));
  for (std::size_t Code = 123; Code <= 127; ++Code) Shifted(Code, ShiftPercent, static_cast<char>('P' + Code - 123));
  // The symbology's own characters (digits, capitals, - . space $ / + %) need no shift.
  for (std::size_t Value = 0; Value < Code93Chars.size(); ++Value) {
    Table[static_cast<unsigned char>(Code93Chars[Value])] = {static_cast<std::uint8_t>(Value), 0, 1};
  }
  return Table;
}
constexpr auto AsciiTable = MakeAsciiTable();
static_assert(AsciiTable['a'].First == ShiftPlus && AsciiTable['a'].Second == ValueOf('A'));
static_assert(AsciiTable['/'].Count == 1 && AsciiTable[':'].Second == ValueOf('Z'));
static_assert(AsciiTable[127].Second == ValueOf('T') && AsciiTable['@'].Second == ValueOf('V'));

// The modules of each value, and of start/stop, worked out at compile time.
using TCharModules = std::array<std::uint8_t, ModulesPerChar>;
constexpr std::array<TCharModules, ValueCount> MakeCharModules() {
  std::array<TCharModules, ValueCount> Modules{};
  for (std::size_t Value = 0; Value < ValueCount; ++Value) {
    AppendPattern(Modules[Value].data(), 0, DigitWidths<ElementsPerChar>(Widths[Value]));
  }
  return Modules;
}
constexpr auto CharModules = MakeCharModules();
constexpr TCharModules MakeStartStop() {
  TCharModules Modules{};
  AppendPattern(Modules.data(), 0, DigitWidths<ElementsPerChar>(StartStopWidths));
  return Modules;
}
constexpr TCharModules StartStopModules = MakeStartStop();

// The check characters: C weighs the data values 1, 2, ... 20, 1, ... from the right, K
// weighs the data values and C 1, 2, ... 15, 1, ... from the right; each modulo 47.
constexpr std::size_t CWeightCycle = 20;
constexpr std::size_t KWeightCycle = 15;
constexpr unsigned CheckModulus = 47;

std::uint8_t CheckValue(const std::uint8_t* Values, std::size_t Count, std::size_t Cycle) {
  unsigned Sum = 0;
  for (std::size_t Index = 0; Index < Count; ++Index) {
    const std::size_t Weight = (Count - 1 - Index) % Cycle + 1;
    Sum += static_cast<unsigned>(Weight) * Values[Index];
  }
  return static_cast<std::uint8_t>(Sum % CheckModulus);
}

// AIM USS Code 93 sets no longest symbol. 107 data symbol characters (a shifted character
// takes two) is the most zint's encoder takes, so every symbol we make can be checked
// against it; at most 1,000 modules.
constexpr std::size_t MaxValues = Code93MaxLength + 2;
static_assert((MaxValues + 2) * ModulesPerChar + 1 <= LinearModuleCapacity);
static_assert(Code93MaxLength < SymbolCapacity);

// The code text as typed, bytes: every ASCII character, NUL included. A character beyond
// ASCII has no Code 93 encoding.
void PrepareCode93(char* CodeText, std::size_t Length, char* Symbol) {
  Symbol[0] = '\0';
  std::size_t Values = 0;
  for (std::size_t Index = 0; Index < Length; ++Index) {
    const unsigned Code = CharCode(CodeText[Index]);
    if (Code >= AsciiTable.size()) {
      constexpr std::string_view Hex = "0123456789ABCDEF";
      throw EOverflow(std::string("Code 93: character 0x") + Hex[Code >> 4] + Hex[Code & 0xF] +
                      " is not ASCII");
    }
    Values += AsciiTable[Code].Count;
  }
  if (Values > Code93MaxLength) {
    throw EOverflow("Code 93: the text takes " + std::to_string(Values) +
                    " symbol characters, at most " + std::to_string(Code93MaxLength) +
                    " (lower case and control characters take two)");
  }
  std::memcpy(Symbol, CodeText, Length);
  Symbol[Length] = '\0';
}

// The typed text with each control character as a space.
TShownText ShowCode93Text(const TLLBarcode& Barcode) {
  TShownText Text;
  for (const char Character : std::string_view(Barcode.Symbol, Barcode.SymbolLength)) {
    Text.Append(CharCode(Character) < 0x20 || CharCode(Character) == 0x7F ? ' ' : Character);
  }
  return Text;
}

constexpr TSymbolLayout Code93Layout = CentredLineLayout(ShowCode93Text);

void EncodeCode93(TLLBarcode& Barcode) {
  std::array<std::uint8_t, MaxValues> Values{};
  std::size_t Count = 0;
  for (std::size_t Index = 0; Index < Barcode.SymbolLength; ++Index) {
    // Prepare has refused every character beyond ASCII.
    const TAsciiPair& Pair = AsciiTable[CharCode(Barcode.Symbol[Index]) & 0x7F];
    Values[Count++] = Pair.First;
    if (Pair.Count == 2) Values[Count++] = Pair.Second;
  }
  Values[Count] = CheckValue(Values.data(), Count, CWeightCycle);
  ++Count;
  Values[Count] = CheckValue(Values.data(), Count, KWeightCycle);
  ++Count;

  std::uint8_t* Modules = Barcode.Modules.data();
  std::size_t Module = 0;
  const auto Put = [&](const TCharModules& Char) {
    std::copy_n(Char.data(), ModulesPerChar, Modules + Module);
    Module += ModulesPerChar;
  };
  Put(StartStopModules);
  for (std::size_t Index = 0; Index < Count; ++Index) Put(CharModules[Values[Index]]);
  Put(StartStopModules);
  Modules[Module++] = 1;  // the termination bar
  Barcode.ModuleCount = static_cast<std::int32_t>(Module);
  Barcode.Layout = &Code93Layout;
}

}  // namespace

extern constexpr TSymbology Code93Symbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = CODE93;
  Symbology.TypeName = "CODE93";
  Symbology.DisplayName = "Code 93";
  Symbology.WithArticle = "a Code 93";
  Symbology.Help = "Code 93: any ASCII text (NUL as --esc \\x00), two check characters added";
  Symbology.Prepare = PrepareCode93;
  Symbology.Encode = EncodeCode93;
  // One character beyond the longest, so that a longer text is refused as such.
  Symbology.CodeTextUsed = Code93MaxLength + 1;
  Symbology.MaxTextLength = Code93MaxLength;
  Symbology.SymbolHoldsBytes = true;
  Symbology.ReaderFormat = "Code93";
  return Symbology;
}();
