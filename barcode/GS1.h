// GS1 application identifiers (AIs): the table of AIs with the format of their data,
// and the parser of the bracketed form printed under a GS1-128 symbol,
// "(01)09501101530003(17)250101(10)ABC123".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BarLL.h"
#include "Code128Optimal.h"

// A GS1-128 symbol holds at most 48 data characters: the AIs, their data and the FNC1
// that ends a field of no predefined length before another AI. The FNC1 right behind
// the start character, the check character and the stop are not counted.
constexpr std::size_t GS1MaxDataLength = 48;

// Every AI takes at least three data characters (two digits and one of data), so at
// most 16 AIs fit; each shows with its two brackets on the text line.
constexpr std::size_t GS1HumanReadableCapacity = GS1MaxDataLength + 2 * (GS1MaxDataLength / 3);

// A parsed GS1 element string.
//   Encodable      Code128FNC1, then each AI's digits and data in the order typed, with
//                  Code128FNC1 after each field whose AI has no predefined length,
//                  unless it is the last: the text for EncodeCode128Optimal.
//                  Encodable.size() - 1 <= GS1MaxDataLength.
//   HumanReadable  the line under the bars: each AI in brackets, then its data.
struct TGS1Element {
  TFixedString<GS1MaxDataLength + 1> Encodable;
  TFixedString<GS1HumanReadableCapacity> HumanReadable;
};

// Parses and checks the bracketed form: every AI must be one of the table, its data
// must have the AI's length and characters, check digit, dates and times (see
// gs1_ai_table.cpp for what is checked). A "(" inside data is written "\(". Throws
// EOverflow with a message that names the AI and what is wrong, e.g.
//   AI (01): check digit is 4, expected 3        AI (17): 251301 is not a date
//   AI (10): longer than 20 characters           AI (01): 13 digits, expected 14
//   AI (10): character "€" is not allowed        unknown AI (991)
//   AI (01): no data                             missing "(" at the start
//   data has 52 characters, at most 48 fit in a GS1-128 symbol
// Allocates nothing unless it throws.
TGS1Element ParseGS1(std::string_view Bracketed);

// One field of an element string: its AI and its data, escapes removed.
struct TGS1Field {
  std::string AI;
  std::string Data;
};

// The fields of the bracketed form in the order typed, each checked exactly as ParseGS1
// checks it and with its messages, but without GS1-128's limit on the total length: for
// carriers that hold more, such as a Digital Link URI.
std::vector<TGS1Field> ParseGS1Fields(std::string_view Bracketed);

// The same parse and checks without GS1-128's limit on the data, for symbols that hold
// more: Visit sees each field once it is checked, in the order typed, its data unescaped;
// Separated says that a field of no predefined length came before it, so an FNC1 (a group
// separator) ends that one. Throws the messages of ParseGS1 but the one about the length;
// allocates nothing unless it throws.
using TGS1FieldVisitor = void (*)(void* Context, std::string_view AI, std::string_view Data,
                                  bool Separated);
void ForEachGS1Field(std::string_view Bracketed, TGS1FieldVisitor Visit, void* Context);

// An element string as a reader transmits it (AIs and their data one after the other, a
// group separator 0x1D after data of a variable length that does not end the string) in
// the bracketed form: "0109501101530003" + "10ABC" is "(01)09501101530003(10)ABC". Nothing
// when it is not one: an AI the table lacks, data of the wrong length, a separator where
// none belongs. The data is not checked further (check digits, dates); "(" is not escaped.
std::optional<std::string> BracketedElementString(std::string_view Transmitted);

namespace gs1_ai {

// Character sets of AI data: digits; GS1 AI encodable character set 82 ("X": letters,
// digits and !"%&'()*+,-./:;<=>?_); set 39 ("Y": capitals, digits, #-/); set 64 ("Z":
// letters, digits, - and _, with = only as padding at the end).
enum class TCharset : std::uint8_t { Numeric, Set82, Set39, Set64 };

// The content checks made on a part of the data.
enum class TLinter : std::uint8_t {
  None,
  CheckDigit,    // the last digit is the GS1 modulo-10 check digit of the others
  DateYYMMD0,    // YYMMDD; DD 00 stands for "day not given"
  DateYYMMDD,    // YYMMDD, a real day
  DateYYYYMMDD,  // YYYYMMDD, a real day
  TimeHHMM,      // HH 00..23, MM 00..59
  Hour,          // HH 00..23
  Minute,        // MM 00..59
  Second,        // SS 00..59
};

// One part of an AI's data: Length characters, or 1..Length when Variable; an Optional
// part may be left out when the data ends before it. Only the last part is variable.
struct TComponent {
  TCharset Charset = TCharset::Numeric;
  std::uint8_t Length = 0;
  bool Variable = false;
  bool Optional = false;
  TLinter Linter = TLinter::None;
};

constexpr std::size_t MaxComponents = 5;
constexpr std::size_t MaxDataLength = 90;  // the longest data of any AI (91..99, 7256, 8030)

// One row of the table: the AIs First..Last (equal for a single AI; a range such as
// 3100..3105 differs in the last digit only) and the format of their data.
struct TAIFormat {
  std::string_view First;
  std::string_view Last;
  std::array<TComponent, MaxComponents> Components{};
  std::size_t ComponentCount = 0;
  std::size_t MinLength = 0;  // data characters, optional parts left out
  std::size_t MaxLength = 0;
  bool Numeric = true;  // every part is digits
  std::string_view Title;
};

// The row of an AI given as its 2 to 4 digits, or nullptr for an AI not in the table.
const TAIFormat* FindAI(std::string_view AI);

// Whether the AI's first two digits are those of an element string with a predefined
// length, which needs no FNC1 behind its data.
bool HasPredefinedLength(std::string_view AI);

// The rows in the order of the table, for listing and for tests.
std::size_t FormatCount();
const TAIFormat& FormatAt(std::size_t Index);

// Checks the data of one AI as ParseGS1 checks a field: throws EOverflow with the same
// messages ("unknown AI (991)", "AI (01): no data", "AI (17): 251301 is not a date").
void CheckAIData(std::string_view AI, std::string_view Data);

}  // namespace gs1_ai
