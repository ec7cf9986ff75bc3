// Feeds arbitrary text to the GS1 parser and, on success, its element string to the
// optimal Code 128 encoder; feeds the same bytes to the encoder directly as well. What
// must hold whatever the input:
//   ParseGS1      only EOverflow, with a message of a known shape; on success the element
//                 string starts with FNC1, holds at most 48 data characters, printable
//                 ASCII and single FNC1 between fields, and shows the same characters as
//                 the text line without its brackets; parsing again gives the same.
//   Encoder       only EOverflow, exactly for a text it cannot take (a character above
//                 127 that is not FNC1, more than 80 characters); on success the values
//                 read back into the text, with a valid check character, and are never
//                 more than encoding every character in set B (with SHIFT where needed).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "BarLL.h"
#include "Code128Optimal.h"
#include "Code128Values.h"
#include "GS1.h"

namespace {

// Stops the run with the input that broke an invariant; libFuzzer saves it.
void Require(bool Condition) {
  if (!Condition) std::abort();
}

bool StartsWith(std::string_view Text, std::string_view Prefix) {
  return Text.substr(0, Prefix.size()) == Prefix;
}

bool EndsWith(std::string_view Text, std::string_view Suffix) {
  return Text.size() >= Suffix.size() && Text.substr(Text.size() - Suffix.size()) == Suffix;
}

bool KnownGS1Message(std::string_view Message) {
  return StartsWith(Message, "AI (") || StartsWith(Message, "unknown AI (") ||
         Message == "missing \"(\" at the start" ||
         StartsWith(Message, "missing \")\" after \"(") ||
         Message == "empty text: expected an AI in brackets, e.g. (01)" ||
         (StartsWith(Message, "data has ") &&
          EndsWith(Message, " characters, at most 48 fit in a GS1-128 symbol"));
}

std::string WithoutBrackets(std::string_view Text) {
  std::string Result;
  for (char Character : Text) {
    if (Character != '(' && Character != ')' && Character != Code128FNC1) Result += Character;
  }
  return Result;
}

// Encodes Text and checks the values; Text must be encodable.
void CheckEncoding(std::string_view Text) {
  const TCode128Values Values = EncodeCode128Optimal(Text);
  const TCode128Reading Reading = ReadCode128(Values);
  Require(Reading.Valid);
  Require(Reading.Text == Text);
  std::size_t AllInB = 3;  // start, check character, stop
  for (char Character : Text) AllInB += CharCode(Character) < 32 ? 2 : 1;
  Require(Values.Count <= AllInB);
}

void FuzzGS1(std::string_view Input) {
  TGS1Element Element;
  try {
    Element = ParseGS1(Input);
  } catch (const EOverflow& Error) {
    Require(KnownGS1Message(Error.what()));
    return;
  }
  const std::string_view Encodable = Element.Encodable.view();
  const std::string_view Line = Element.HumanReadable.view();
  Require(Encodable.size() >= 4 && Encodable.size() - 1 <= GS1MaxDataLength);
  Require(Encodable.front() == Code128FNC1 && Encodable.back() != Code128FNC1);
  for (std::size_t Index = 1; Index < Encodable.size(); ++Index) {
    const unsigned Code = CharCode(Encodable[Index]);
    Require(Encodable[Index] == Code128FNC1 ? Encodable[Index - 1] != Code128FNC1
                                            : Code > 32 && Code < 127);
  }
  Require(!Line.empty() && Line.size() <= GS1HumanReadableCapacity && Line.front() == '(');
  Require(WithoutBrackets(Encodable) == WithoutBrackets(Line));
  const TGS1Element Again = ParseGS1(Input);
  Require(Again.Encodable.view() == Encodable && Again.HumanReadable.view() == Line);

  CheckEncoding(Encodable);
  // GS1-128: the FNC1 right behind the start character.
  Require(EncodeCode128Optimal(Encodable).Values[1] == code128_value::FNC1);
}

void FuzzEncoder(std::string_view Input) {
  const bool Encodable = Input.size() <= Code128OptimalMaxInput &&
                         std::all_of(Input.begin(), Input.end(), [](char Character) {
                           return CharCode(Character) < 128 || Character == Code128FNC1;
                         });
  try {
    CheckEncoding(Input);
    Require(Encodable);
  } catch (const EOverflow&) {
    Require(!Encodable);
  }
  // The same bytes made encodable: 0..127 stay, everything above stands for FNC1.
  std::string Mapped(Input.substr(0, Code128OptimalMaxInput));
  for (char& Character : Mapped) {
    if (CharCode(Character) >= 128) Character = Code128FNC1;
  }
  CheckEncoding(Mapped);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  FuzzGS1(Input);
  FuzzEncoder(Input);
  return 0;
}
