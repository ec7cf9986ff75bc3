// Code 128 (ISO/IEC 15417:2007) in its three start sets: code text to symbol characters or
// to the text line, the check character, the modules. The text line is made from the typed
// text, not from the symbol characters.
#include "Code128.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "BarLL.h"
#include "ReadoutSteps.h"
#include "Symbologies.h"

namespace {

// Characters of the code text that select code sets or stand for function characters;
// each is also the symbol character of the same meaning (code = value + 32): the symbol
// values 99 to 106 of ISO/IEC 15417:2007 Table 1.
constexpr unsigned CodeC = 131;
constexpr unsigned CodeB = 132;  // FNC4 while set B is in force
constexpr unsigned CodeA = 133;  // FNC4 while set A is in force
constexpr unsigned FNC1 = 134;
constexpr unsigned StartA = 135;
constexpr unsigned StartB = 136;
constexpr unsigned StartC = 137;
constexpr unsigned Stop = 138;
constexpr unsigned EndOfText = 255;

constexpr unsigned FirstSymbolCode = 32;
// ISO/IEC 15417:2007, the symbol check character: the start value plus each data value
// times its position, modulo 103.
constexpr unsigned CheckModulus = 103;
// ISO/IEC 15417:2007 Table 1: the stop character is 13 modules, 2331112; its final 2-module
// bar comes after the 11 modules its table entry holds.
constexpr std::int32_t StopFinalBar = 2;

constexpr char Code128Error[] = "RovizIZ: Code128 error";

static_assert(TBarCode128::Chars.front() == static_cast<char>(FirstSymbolCode) &&
                  TBarCode128::Chars.back() == static_cast<char>(Stop),
              "symbol value v must be the character v + 32");
static_assert(SymbolCapacity * TBarCode128::PatternLength + StopFinalBar <= ModuleCapacity,
              "the longest Code 128 symbol must fit the module array");

// The patterns as module entries (1 dark), worked out at compile time so that a symbol
// character is one fixed-size copy; one more entry, all light, stands for a character
// that is none.
using TModulePattern = std::array<std::uint8_t, TBarCode128::PatternLength>;
constexpr std::size_t LightEntry = TBarCode128::ValueCount;
constexpr std::array<TModulePattern, TBarCode128::ValueCount + 1> MakeCode128Modules() {
  std::array<TModulePattern, TBarCode128::ValueCount + 1> Modules{};
  for (std::size_t Value = 0; Value < TBarCode128::ValueCount; ++Value) {
    AppendPattern(Modules[Value].data(), 0,
                  DigitWidths<code128_detail::ElementsPerValue>(code128_detail::Widths[Value]));
  }
  return Modules;
}
constexpr auto Code128Modules = MakeCode128Modules();

enum class TCodeSet { None, A, B, C };

bool IsDigitCode(unsigned Code) { return Code <= 0xFF && IsDigit(static_cast<char>(Code)); }

// The symbol value of a symbol character, or -1 when the character is none.
int SymbolValue(char Character) {
  const unsigned Code = CharCode(Character);
  if (Code < FirstSymbolCode || Code - FirstSymbolCode >= TBarCode128::ValueCount) return -1;
  return static_cast<int>(Code - FirstSymbolCode);
}

// One pass over the code text. Set C packs two digits into one symbol character, so a
// digit waits in Pending for its partner.
class TConversion {
 public:
  explicit TConversion(bool HumanReadable) : HumanReadable(HumanReadable) {}

  // Returns false once the text has ended.
  bool Read(unsigned x) {
    switch (x) {
      case StartA:
        Start(x, TCodeSet::A);
        return true;
      case StartB:
        Start(x, TCodeSet::B);
        return true;
      case StartC:
        Start(x, TCodeSet::C);
        return true;
      case CodeC:
        // CODE C inside set C would be the symbol value 99, the digits "99" nobody typed.
        if (Set == TCodeSet::C) return true;
        Switch(x, TCodeSet::C, Set == TCodeSet::A || Set == TCodeSet::B);
        return true;
      case CodeB:
        Switch(x, TCodeSet::B, Set == TCodeSet::A || Set == TCodeSet::C);
        return true;
      case CodeA:
        Switch(x, TCodeSet::A, Set == TCodeSet::B || Set == TCodeSet::C);
        return true;
      case EndOfText:
        Finish();
        return false;
      default:
        break;
    }
    if (Set == TCodeSet::C) {
      ReadInSetC(x);
      return true;
    }
    WriteSymbol(x);
    const bool Printable = (Set == TCodeSet::A && x <= 95) || (Set == TCodeSet::B && x <= 126);
    WriteText(Printable ? static_cast<char>(x) : ' ');
    return true;
  }

  TCode128Text Result;

 private:
  void WriteSymbol(unsigned Code) {
    if (!HumanReadable) Result.Append(static_cast<char>(Code));
  }
  void WriteText(char Character) {
    if (HumanReadable) Result.Append(Character);
  }

  void Start(unsigned x, TCodeSet Target) {
    WriteSymbol(x);
    Set = Target;
  }

  // A switch character that selects no other set stays in the symbol as what it means
  // in the set in force (FNC4 in sets A and B) and shows as a space.
  void Switch(unsigned x, TCodeSet Target, bool Changes) {
    WriteSymbol(x);
    if (!Changes) {
      WriteText(' ');
      return;
    }
    // A digit still waiting in set C would otherwise be lost or end up next to a digit
    // typed much later; in sets A and B a digit is a symbol character of its own.
    if (Set == TCodeSet::C && Pending != '\0') {
      WriteSymbol(CharCode(Pending));
      WriteText(Pending);
      Pending = '\0';
    }
    Set = Target;
  }

  void ReadInSetC(unsigned x) {
    if (Pending == '\0') {
      if (x == FNC1) {
        WriteSymbol(x);
        WriteText(' ');
        return;
      }
      Pending = IsDigitCode(x) ? static_cast<char>(x) : '0';
      return;
    }
    const char Second = IsDigitCode(x) ? static_cast<char>(x) : '0';
    const unsigned Pair = static_cast<unsigned>(Pending - '0') * 10 + (Second - '0');
    WriteSymbol(Pair + FirstSymbolCode);
    WriteText(Pending);
    WriteText(Second);
    Pending = '\0';
  }

  // An odd digit at the end goes out in set A, where it is a symbol character itself.
  void Finish() {
    if (Set == TCodeSet::C && Pending != '\0') {
      WriteSymbol(CodeA);
      WriteSymbol(CharCode(Pending));
      WriteText(Pending);
    }
    WriteSymbol(Stop);
  }

  bool HumanReadable;
  TCodeSet Set = TCodeSet::None;
  char Pending = '\0';
};

// The line is made from the typed text, not from the symbol characters, so that set C
// shows its digit pairs and the function characters show as spaces.
TShownText ShowCode128Line(const TLLBarcode& Barcode) {
  TFixedString<MaxCaptionLength + 1> Source;
  Source.Append(Barcode.Symbol[0]);
  Source.Append(Barcode.Params.CodeText(MaxCaptionLength));
  TShownText Text;
  Text.Append(ConvertCode128(Source.view(), true).view());
  return Text;
}

// The start character of the set, then the code text, to symbol characters up to the stop,
// then the check character before the stop.
template <unsigned StartCharacter>
void PrepareCode128(char* CodeText, std::size_t Length, char* Symbol) {
  std::array<char, MaxCaptionLength + 1> Text;
  Text[0] = static_cast<char>(StartCharacter);
  const std::size_t Count = std::min(Length, MaxCaptionLength);
  std::copy_n(CodeText, Count, Text.data() + 1);
  const TCode128Text Converted = ConvertCode128(std::string_view(Text.data(), Count + 1), false);
  // The check character grows the symbol by one more character. The longest code text
  // gives 53 characters before it, so this bound only guards the buffer.
  const std::size_t Kept = std::min(Converted.size(), SymbolCapacity - 2);
  std::copy_n(Converted.c_str(), Kept, Symbol);
  Symbol[Kept] = '\0';
  AddCode128Check(Symbol);
}

constexpr TSymbolLayout Code128Layout = CentredLineLayout(ShowCode128Line);

void EncodeAndDescribe(TLLBarcode& Barcode) {
  Barcode.EncodeCode128();
  Barcode.Layout = &Code128Layout;
}

// The Code 128 symbol values as a scanner reports them (ISO/IEC 15417:2007 table 1):
// sets A and B from the space up, set A's control characters NUL to US at the values 64 to
// 95, set C's digit pairs. FNC1 after the start says GS1 and adds nothing; elsewhere it reads
// as the group separator. FNC2, FNC3 and the start characters add nothing.
constexpr unsigned FirstCode = 32;
constexpr int ShiftValue = 98, CodeCValue = 99, FNC1Value = 102, StartAValue = 103;
constexpr int StartCValue = 105, StopValue = 106, Fnc4A = 101, Fnc4B = 100;

std::string DecodeCode128(std::string_view Symbol) {
  enum class TSet { A, B, C } Set = TSet::B;
  std::string Data;
  bool Shifted = false;
  bool Extended = false;
  // The check character stands before the stop; it is not data.
  const std::size_t End = Symbol.size() >= 2 ? Symbol.size() - 2 : 0;
  for (std::size_t Index = 0; Index < End; ++Index) {
    const int Value = static_cast<int>(CharCode(Symbol[Index])) - static_cast<int>(FirstCode);
    if (Value < 0 || Value >= StopValue) continue;
    if (Value >= StartAValue) {
      Set = static_cast<TSet>(Value - StartAValue);
      continue;
    }
    if (Value == FNC1Value) {
      if (Index > 1) Data += '\x1D';
      continue;
    }
    const TSet Reading = Shifted ? (Set == TSet::A ? TSet::B : TSet::A) : Set;
    Shifted = false;
    if (Reading == TSet::C) {
      if (Value < 100) {
        Data += static_cast<char>('0' + Value / 10);
        Data += static_cast<char>('0' + Value % 10);
      } else {
        Set = Value == 100 ? TSet::B : TSet::A;
      }
      continue;
    }
    if (Value == ShiftValue) {
      Shifted = true;
      continue;
    }
    if (Value == CodeCValue) {
      Set = TSet::C;
      continue;
    }
    if ((Reading == TSet::A && Value == Fnc4A) || (Reading == TSet::B && Value == Fnc4B)) {
      Extended = true;
      continue;
    }
    if (Value == 100 || Value == 101) {
      Set = Value == 100 ? TSet::B : TSet::A;
      continue;
    }
    if (Value >= 96) continue;  // FNC3, FNC2
    unsigned Code = Reading == TSet::A && Value >= 64 ? static_cast<unsigned>(Value - 64)
                                                     : static_cast<unsigned>(Value) + FirstCode;
    if (Extended) Code += 128;
    Extended = false;
    Data += static_cast<char>(Code);
  }
  return Data;
}

void ReadCode128(const TReadoutInput& Input, TReadout& Readout) {
  const std::string_view Symbol = Input.Prepared;
  const std::string_view WithArticle = Input.WithArticle;
  Readout.Data = DecodeCode128(Symbol);
  // The end character ends the text; what was typed after it is not in the symbol.
  std::string_view Typed = Input.Typed;
  const std::size_t End = Typed.find(static_cast<char>(EndOfText));
  if (End != std::string_view::npos) {
    Readout.CharactersAfterEnd = static_cast<int>(Typed.size() - End - 1);
    if (Readout.CharactersAfterEnd > 0) {
      Readout.Changes.push_back(CountOf(Typed.size() - End - 1, "character", "characters") +
                                " after the end character 0xFF left out");
      AddFault(Readout, TFaultKind::AfterEnd, End + 2,
               CountOf(Typed.size() - End - 1, "character", "characters") +
                   " after the end character 0xFF at position " + std::to_string(End + 1));
    }
    Typed = Typed.substr(0, End);
  }
  // The function and switch characters are typed on purpose; the rest should read back.
  std::string Expected;
  std::vector<std::size_t> Places;  // of Expected's characters in the typed text
  for (std::size_t Index = 0; Index < Typed.size(); ++Index) {
    if (CharCode(Typed[Index]) >= 0x80) continue;
    Expected += Typed[Index];
    Places.push_back(Index);
  }
  if (Expected.size() != Readout.Data.size()) return;
  const bool SetC =
      !Symbol.empty() && static_cast<int>(CharCode(Symbol[0]) - FirstCode) == StartCValue;
  int Changed = 0;
  for (std::size_t Index = 0; Index < Expected.size(); ++Index) {
    if (Expected[Index] == Readout.Data[Index]) continue;
    ++Changed;
    AddFault(Readout, TFaultKind::Character, Places[Index] + 1,
             CharacterAt(Expected[Index], Places[Index]) +
                 (SetC ? std::string(" is not a digit")
                       : " is not in " +
                             std::string(WithArticle.substr(0, WithArticle.find(" of "))) +
                             " (it reads as a control character)"));
  }
  if (Changed == 0) return;
  if (SetC) {
    Readout.CharactersMadeZero = Changed;
    TellReplaced(WithArticle, Readout);
  } else {
    Readout.CharactersMadeZero = 0;
    Readout.Changes.push_back(CountOf(static_cast<std::size_t>(Changed), "character", "characters") +
                              " read as control characters in " + std::string(WithArticle));
  }
}

template <unsigned StartCharacter>
constexpr TSymbology MakeCode128Symbology(btCodeTypes CodeType, std::string_view TypeName,
                                          std::string_view WithArticle, std::string_view Help) {
  TSymbology Symbology{};
  Symbology.CodeType = CodeType;
  Symbology.TypeName = TypeName;
  Symbology.DisplayName = "Code 128";
  Symbology.WithArticle = WithArticle;
  Symbology.Help = Help;
  Symbology.Prepare = PrepareCode128<StartCharacter>;
  Symbology.Encode = EncodeAndDescribe;
  Symbology.ReadOut = ReadCode128;
  Symbology.ReaderFormat = "Code128";
  return Symbology;
}

}  // namespace

extern constexpr TSymbology Code128ASymbology = MakeCode128Symbology<StartA>(
    CODE128_A, "CODE128_A", "set A of Code 128",
    "Code 128 starting in set A: capitals, digits, punctuation, controls");
extern constexpr TSymbology Code128BSymbology = MakeCode128Symbology<StartB>(
    CODE128_B, "CODE128_B", "set B of Code 128", "Code 128 starting in set B: printable ASCII");
extern constexpr TSymbology Code128CSymbology = MakeCode128Symbology<StartC>(
    CODE128_C, "CODE128_C", "set C of Code 128",
    "Code 128 starting in set C: digits, two to a symbol character");

TCode128Text ConvertCode128(std::string_view Text, bool HumanReadable) {
  // The start character and a code text of at most MaxCaptionLength characters; a zero
  // byte ends a text just as it ends the zero-terminated buffers the text comes from.
  const std::size_t Length = std::min(Text.size(), MaxCaptionLength + 1);
  TConversion Conversion(HumanReadable);
  for (std::size_t Index = 0;; ++Index) {
    const unsigned x = Index < Length && Text[Index] != '\0' ? CharCode(Text[Index]) : EndOfText;
    if (!Conversion.Read(x)) break;
  }
  return Conversion.Result;
}

void AddCode128Check(char* Symbol) {
  // Start, data, stop; the check character and the moved stop need one more place.
  const std::size_t Length = strnlen(Symbol, SymbolCapacity);
  if (Length < 2 || Length + 1 >= SymbolCapacity) throw EOverflow(Code128Error);

  const int StartValue = SymbolValue(Symbol[0]);
  if (StartValue < 0) throw EOverflow(Code128Error);
  unsigned Sum = static_cast<unsigned>(StartValue);
  for (std::size_t Index = 1; Index + 1 < Length; ++Index) {
    const int Value = SymbolValue(Symbol[Index]);
    if (Value < 0) throw EOverflow(Code128Error);
    Sum += static_cast<unsigned>(Index) * static_cast<unsigned>(Value);
  }

  Symbol[Length - 1] = static_cast<char>(Sum % CheckModulus + FirstSymbolCode);
  Symbol[Length] = static_cast<char>(Stop);
  Symbol[Length + 1] = '\0';
}

void TLLBarcode::EncodeCode128() {
  const std::size_t Length = strnlen(Symbol, SymbolCapacity);
  std::size_t Module = 0;
  for (std::size_t Index = 0; Index < Length; ++Index) {
    // AddCode128Check has refused every character outside the table; should one reach
    // here all the same, it stays light rather than reading outside the table.
    const int Value = SymbolValue(Symbol[Index]);
    const TModulePattern& Pattern = Code128Modules[Value >= 0 ? Value : LightEntry];
    std::copy_n(Pattern.data(), Pattern.size(), Modules.data() + Module);
    Module += Pattern.size();
  }
  for (std::int32_t Bar = 0; Bar < StopFinalBar; ++Bar) Modules[Module++] = 1;
  ModuleCount = static_cast<std::int32_t>(Module);
}
