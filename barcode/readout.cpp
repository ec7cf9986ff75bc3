// The readout is worked out again from the parameters rather than read from the barcode's
// Symbol: a drawing with text leaves the shown text there for some symbologies (UPC-E, the
// parcel-post numbers), so Symbol is not what the bars carry once the barcode was drawn.
#include "Readout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "Alphabet.h"
#include "GS1.h"
#include "Prepare.h"
#include "Symbologies.h"

namespace {

struct TSymbologyName {
  std::string_view Name;
  std::string_view WithArticle;  // for "characters a Code 39 cannot carry"
};

constexpr std::array<TSymbologyName, CodeTypeCount> Names = {{
    {"EAN-8", "an EAN-8"},
    {"EAN-13", "an EAN-13"},
    {"UPC-A", "a UPC-A"},
    {"UPC-E", "a UPC-E"},
    {"Code 39", "a Code 39"},
    {"Interleaved 2 of 5", "an Interleaved 2 of 5"},
    {"Interleaved 2 of 5", "an Interleaved 2 of 5"},
    {"Code 128", "set A of Code 128"},
    {"Code 128", "set B of Code 128"},
    {"Code 128", "set C of Code 128"},
    {"MSI Plessey", "an MSI Plessey"},
    {"Codabar", "a Codabar"},
    {"POSTNET", "a POSTNET"},
    {"FIM", "a FIM"},
    {"GS1-128", "a GS1-128"},
    {"ITF-14", "an ITF-14"},
    {"Code 93", "a Code 93"},
}};

// The number of data digits before the check digit of the fixed-length symbologies.
constexpr std::size_t FixedDigits(btCodeTypes CodeType) {
  switch (CodeType) {
    case EAN_8: return 7;
    case EAN_13: return 12;
    case UPC_A: return 11;
    case UPC_E: return 6;
    default: return 0;
  }
}

std::string Count(std::size_t Number, std::string_view One, std::string_view Many) {
  return std::to_string(Number) + " " + std::string(Number == 1 ? One : Many);
}

// Compares the typed characters with the symbol characters that stand in their places.
void CountReplaced(std::string_view Typed, std::string_view Placed, TReadout& Readout) {
  const std::size_t Common = std::min(Typed.size(), Placed.size());
  for (std::size_t Index = 0; Index < Common; ++Index) {
    if (Typed[Index] == Placed[Index]) continue;
    if (Placed[Index] == UpperCase(Typed[Index])) {
      ++Readout.CharactersCapitalised;
    } else {
      ++Readout.CharactersMadeZero;
    }
  }
}

void TellReplaced(std::string_view WithArticle, TReadout& Readout) {
  if (Readout.CharactersMadeZero > 0) {
    Readout.Changes.push_back(Count(static_cast<std::size_t>(Readout.CharactersMadeZero),
                                    "character ", "characters ") +
                              std::string(WithArticle) + " cannot carry became 0");
  }
  if (Readout.CharactersCapitalised > 0) {
    Readout.Changes.push_back(Count(static_cast<std::size_t>(Readout.CharactersCapitalised),
                                    "lower-case letter", "lower-case letters") +
                              " capitalised");
  }
}

void ReadFixedLength(btCodeTypes CodeType, std::string_view Typed, std::string_view Symbol,
                     std::string_view WithArticle, TReadout& Readout) {
  const std::size_t Digits = FixedDigits(CodeType);
  Readout.Data = CodeType == UPC_E ? "0" + std::string(Symbol) : std::string(Symbol);
  CountReplaced(Typed.substr(0, Digits), Symbol, Readout);
  TellReplaced(WithArticle, Readout);
  if (Typed.size() < Digits) {
    Readout.Changes.push_back(Count(Digits - Typed.size(), "zero", "zeros") + " added to make " +
                              std::to_string(Digits) + " digits");
  }
  if (Typed.size() > Digits && Symbol.size() > Digits && Typed[Digits] != Symbol[Digits]) {
    Readout.CheckDigitReplaced = true;
    Readout.Changes.push_back("check digit " + std::string(1, Typed[Digits]) + " replaced by " +
                              std::string(1, Symbol[Digits]));
  }
  if (Typed.size() > Digits + 1) {
    Readout.Changes.push_back(Count(Typed.size() - Digits - 1, "character", "characters") +
                              " after the check digit left out");
  }
}

void ReadAddOn(std::string_view AddOn, TReadout& Readout) {
  // The add-on's encoder takes each character's digit value, 0 for anything else.
  for (const char Character : AddOn) Readout.AddOn += static_cast<char>('0' + DigitValue(Character));
  if (Readout.AddOn != AddOn) {
    Readout.Changes.push_back("add-on " + std::string(AddOn) + " read as " + Readout.AddOn);
  }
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

void ReadCode128(std::string_view Typed, std::string_view Symbol, std::string_view WithArticle,
                 TReadout& Readout) {
  Readout.Data = DecodeCode128(Symbol);
  // The function and switch characters are typed on purpose; the rest should read back.
  std::string Expected;
  for (const char Character : Typed) {
    if (CharCode(Character) < 0x80) Expected += Character;
  }
  if (Expected.size() != Readout.Data.size()) return;
  int Changed = 0;
  for (std::size_t Index = 0; Index < Expected.size(); ++Index) {
    Changed += Expected[Index] != Readout.Data[Index];
  }
  if (Changed == 0) return;
  if (!Symbol.empty() && static_cast<int>(CharCode(Symbol[0]) - FirstCode) == StartCValue) {
    Readout.CharactersMadeZero = Changed;
    TellReplaced(WithArticle, Readout);
  } else {
    Readout.CharactersMadeZero = 0;
    Readout.Changes.push_back(Count(static_cast<std::size_t>(Changed), "character", "characters") +
                              " read as control characters in " + std::string(WithArticle));
  }
}

// The start and stop letters come from the typed text or are added; what the symbol holds
// in between is the typed text's valid characters, inner start/stop letters made 0.
void ReadCodabar(std::string_view Typed, std::string_view Symbol, TReadout& Readout) {
  Readout.Data = std::string(Symbol);
  constexpr std::string_view Valid = "0123456789-$:/.+ABCD";
  std::size_t Dropped = 0;
  for (const char Character : Typed) {
    Dropped += Valid.find(UpperCase(Character)) == std::string_view::npos;
  }
  if (Dropped > 0) {
    Readout.Changes.push_back(Count(Dropped, "character", "characters") +
                              " a Codabar cannot carry left out");
  }
  std::size_t InnerLetters = 0;
  for (std::size_t Index = 1; Index + 1 < Typed.size(); ++Index) {
    const char Letter = UpperCase(Typed[Index]);
    InnerLetters += Letter >= 'A' && Letter <= 'D';
  }
  if (InnerLetters > 0) {
    Readout.CharactersMadeZero = static_cast<int>(InnerLetters);
    Readout.Changes.push_back(Count(InnerLetters, "start or stop letter", "start or stop letters") +
                              " inside the text became 0");
  }
}

}  // namespace

TReadout ReadOut(const TLLBarcode& Barcode) {
  const btCodeTypes CodeType = Barcode.Params.CodeType;
  const TSymbology* Symbology = FindSymbology(CodeType);
  if (Symbology == nullptr) throw EOverflow("Barcode: Unknown Type of Barcode");

  // The same preparation as Encode's, on copies.
  char CodeText[CaptionCapacity];
  std::memcpy(CodeText, Barcode.Params.Caption, CaptionCapacity);
  CodeText[CaptionCapacity - 1] = '\0';
  const std::size_t Length =
      strnlen(CodeText, std::min(Symbology->CodeTextUsed, CaptionCapacity - 1));
  char Symbol[SymbolCapacity] = {};
  PrepareSymbolText(CodeText, Length, Symbol, CodeType);
  const std::string_view Typed(Barcode.Params.Caption, Length);
  const std::string_view Prepared(Symbol, strnlen(Symbol, SymbolCapacity));

  TReadout Readout;
  const TSymbologyName& Name = Names[CodeType];
  Readout.Symbology = std::string(Name.Name);
  switch (CodeType) {
    case EAN_8:
    case EAN_13:
    case UPC_A:
    case UPC_E:
      ReadFixedLength(CodeType, Typed, Prepared, Name.WithArticle, Readout);
      if (CodeType == EAN_13 || CodeType == UPC_A) {
        ReadAddOn(std::string_view(Barcode.Params.CodeAddon,
                                   strnlen(Barcode.Params.CodeAddon, CodeAddonCapacity)),
                  Readout);
      }
      break;
    case CODE39:
      // Framed by its start and stop characters, which are not data.
      Readout.Data = std::string(Prepared.substr(1, Prepared.size() >= 2 ? Prepared.size() - 2 : 0));
      CountReplaced(Typed, Readout.Data, Readout);
      TellReplaced(Name.WithArticle, Readout);
      break;
    case CODE128_A:
    case CODE128_B:
    case CODE128_C:
      ReadCode128(Typed, Prepared, Name.WithArticle, Readout);
      break;
    case GS1_128:
      Readout.Data = std::string(ParseGS1(Typed).HumanReadable.view());
      break;
    case Codabar:
      ReadCodabar(Typed, Prepared, Readout);
      break;
    case Postnet:
      Readout.Data = std::string(Prepared);
      CountReplaced(Typed, Prepared, Readout);
      TellReplaced(Name.WithArticle, Readout);
      break;
    case Postnet_FIM:
      Readout.Data = Prepared.empty() || Prepared[0] == '0'
                         ? std::string("FIM-C")
                         : "FIM-" + std::string(1, UpperCase(Prepared[0]));
      break;
    default:
      // Interleaved 2 of 5, MSI, ITF-14, Code 93: the typed characters in their places,
      // then any check digit.
      Readout.Data = std::string(Prepared);
      CountReplaced(Typed, Prepared, Readout);
      TellReplaced(Name.WithArticle, Readout);
      break;
  }
  return Readout;
}

std::string ReadoutLine(const TReadout& Readout) {
  // Control characters have no glyph; they show by their ASCII names.
  constexpr std::array<std::string_view, 32> ControlNames = {{
      "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT", "LF",
      "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
      "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",
  }};
  std::string Line = Readout.Symbology + " ";
  for (const char Character : Readout.Data) {
    const unsigned Code = CharCode(Character);
    if (Code < ControlNames.size()) {
      Line += "<" + std::string(ControlNames[Code]) + ">";
    } else if (Code == 0x7F) {
      Line += "<DEL>";
    } else {
      Line += Character;
    }
  }
  if (!Readout.AddOn.empty()) Line += " + " + Readout.AddOn;
  return Line;
}
