// The readout is worked out again from the parameters rather than read from the barcode's
// Symbol: a drawing with text leaves the shown text there for some symbologies (UPC-E, the
// parcel-post numbers), so Symbol is not what the bars carry once the barcode was drawn.
#include "Readout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <tuple>

#include "Alphabet.h"
#include "GS1.h"
#include "Prepare.h"
#include "ReadoutSteps.h"
#include "Symbologies.h"

std::string CountOf(std::size_t Number, std::string_view One, std::string_view Many) {
  return std::to_string(Number) + " " + std::string(Number == 1 ? One : Many);
}

std::string CharacterAt(char Character, std::size_t Index) {
  constexpr std::string_view Hex = "0123456789ABCDEF";
  const unsigned Code = CharCode(Character);
  const std::string Shown = Code >= 0x20 && Code < 0x7F
                                ? "\"" + std::string(1, Character) + "\""
                                : std::string("0x") + Hex[Code >> 4] + Hex[Code & 0xF];
  return "character " + Shown + " at position " + std::to_string(Index + 1);
}

void AddFault(TReadout& Readout, TFaultKind Kind, std::size_t Position, std::string Sentence) {
  Readout.Faults.push_back({Kind, Position, std::move(Sentence)});
}

std::string NotCarried(const TReadoutInput& Input) {
  return Input.Alphabet.empty() ? "cannot be carried by " + std::string(Input.WithArticle)
                                : "is not " + std::string(Input.Alphabet);
}

// Compares the typed characters with the symbol characters that stand in their places.
void CountReplaced(std::string_view Typed, std::string_view Placed, std::string_view Refusal,
                   TReadout& Readout) {
  const std::size_t Common = std::min(Typed.size(), Placed.size());
  for (std::size_t Index = 0; Index < Common; ++Index) {
    if (Typed[Index] == Placed[Index]) continue;
    if (Placed[Index] == UpperCase(Typed[Index])) {
      ++Readout.CharactersCapitalised;
      AddFault(Readout, TFaultKind::LowerCase, Index + 1,
               CharacterAt(Typed[Index], Index) + " is lower case");
    } else {
      ++Readout.CharactersMadeZero;
      AddFault(Readout, TFaultKind::Character, Index + 1,
               CharacterAt(Typed[Index], Index) + " " + std::string(Refusal));
    }
  }
}

void CountReplaced(std::string_view Typed, std::string_view Placed, TReadout& Readout) {
  CountReplaced(Typed, Placed, "cannot be carried", Readout);
}

void SortFaults(TReadout& Readout) {
  std::stable_sort(Readout.Faults.begin(), Readout.Faults.end(),
                   [](const TTextFault& Left, const TTextFault& Right) {
                     // A fact of the whole text (its length) after those of its characters.
                     const auto Key = [](const TTextFault& Fault) {
                       return std::make_tuple(Fault.Kind == TFaultKind::AddOn, Fault.Position == 0,
                                              Fault.Position);
                     };
                     return Key(Left) < Key(Right);
                   });
}

void TellReplaced(std::string_view WithArticle, TReadout& Readout) {
  if (Readout.CharactersMadeZero > 0) {
    Readout.Changes.push_back(CountOf(static_cast<std::size_t>(Readout.CharactersMadeZero),
                                      "character ", "characters ") +
                              std::string(WithArticle) + " cannot carry became 0");
  }
  if (Readout.CharactersCapitalised > 0) {
    Readout.Changes.push_back(CountOf(static_cast<std::size_t>(Readout.CharactersCapitalised),
                                      "lower-case letter", "lower-case letters") +
                              " capitalised");
  }
}

void ReadInPlace(const TReadoutInput& Input, TReadout& Readout) {
  Readout.Data = std::string(Input.Prepared);
  CountReplaced(Input.Typed, Input.Prepared, NotCarried(Input), Readout);
  TellReplaced(Input.WithArticle, Readout);
}

TReadout ReadOut(const TLLBarcode& Barcode) {
  const TBarcodeParams& Params = Barcode.Params;
  const TSymbology* Symbology = FindSymbology(Params.CodeType);
  if (Symbology == nullptr) throw EOverflow("Barcode: Unknown Type of Barcode");

  // The same preparation as Encode's, on copies.
  std::string CodeText = Params.Caption;
  const std::size_t Length = Symbology->SymbolHoldsBytes
                                 ? std::min(Symbology->CodeTextUsed, CodeText.size())
                                 : Params.CodeText(Symbology->CodeTextUsed).size();
  char Symbol[SymbolCapacity] = {};
  const std::size_t SymbolLength =
      PrepareSymbolText(CodeText.data(), Length, Symbol, Params.CodeType);

  TReadout Readout;
  Readout.Symbology = std::string(Symbology->DisplayName);
  const TReadoutInput Input{Params, std::string_view(Params.Caption.data(), Length),
                            std::string_view(Symbol, SymbolLength), Symbology->WithArticle,
                            Symbology->Alphabet};
  (Symbology->ReadOut != nullptr ? Symbology->ReadOut : ReadInPlace)(Input, Readout);
  SortFaults(Readout);
  return Readout;
}

std::string FaultLine(const TReadout& Readout) {
  if (Readout.Faults.empty()) return {};
  std::string Line = Readout.Symbology + ": " + Readout.Faults.front().Sentence;
  if (const std::size_t More = Readout.Faults.size() - 1; More > 0) {
    Line += " (and " + CountOf(More, "more change", "more changes") + ")";
  }
  return Line;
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
