// The bracketed form of GS1 element strings -> the element string for a GS1-128 symbol
// and its text line, every AI checked against the table (gs1_ai_table.cpp).
#include "GS1.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using gs1_ai::TAIFormat;
using gs1_ai::TCharset;
using gs1_ai::TComponent;
using gs1_ai::TLinter;

constexpr char Open = '(';
constexpr char Close = ')';
constexpr char Escape = '\\';  // "\(" is a "(" inside data

[[noreturn]] void Fail(const std::string& Message) { throw EOverflow(Message); }

[[noreturn]] void FailAI(std::string_view AI, const std::string& What) {
  Fail("AI (" + std::string(AI) + "): " + What);
}

constexpr bool IsDigit(char Character) { return Character >= '0' && Character <= '9'; }

// GS1 AI encodable character set 82 beyond letters and digits.
constexpr std::string_view Set82Punctuation = "!\"%&'()*+,-./:;<=>?_";
// Set 39 beyond capitals and digits.
constexpr std::string_view Set39Punctuation = "#-/";

constexpr bool IsUpper(char Character) { return Character >= 'A' && Character <= 'Z'; }
constexpr bool IsLower(char Character) { return Character >= 'a' && Character <= 'z'; }

constexpr bool InCharsetByRule(char Character, TCharset Charset) {
  switch (Charset) {
    case TCharset::Numeric:
      return IsDigit(Character);
    case TCharset::Set82:
      return IsUpper(Character) || IsLower(Character) || IsDigit(Character) ||
             Set82Punctuation.find(Character) != std::string_view::npos;
    case TCharset::Set39:
      return IsUpper(Character) || IsDigit(Character) ||
             Set39Punctuation.find(Character) != std::string_view::npos;
    case TCharset::Set64:
      return IsUpper(Character) || IsLower(Character) || IsDigit(Character) || Character == '-' ||
             Character == '_';
  }
  return false;
}

// Each byte's character sets as bits (1 << TCharset), built once at compile time so that
// a data character is checked with one load instead of a search of the punctuation.
// PaddingBit marks the "=" that set 64 allows as padding at the end.
constexpr std::uint8_t CharsetBit(TCharset Charset) {
  return static_cast<std::uint8_t>(1u << static_cast<unsigned>(Charset));
}
constexpr std::uint8_t PaddingBit = static_cast<std::uint8_t>(CharsetBit(TCharset::Set64) << 1);
constexpr std::array<TCharset, 4> Charsets = {TCharset::Numeric, TCharset::Set82, TCharset::Set39,
                                              TCharset::Set64};

constexpr std::array<std::uint8_t, 256> MakeCharsetBits() {
  std::array<std::uint8_t, 256> Bits{};
  for (std::size_t Code = 0; Code < Bits.size(); ++Code) {
    const char Character = static_cast<char>(Code);
    for (TCharset Charset : Charsets) {
      if (InCharsetByRule(Character, Charset)) Bits[Code] |= CharsetBit(Charset);
    }
    if (Character == '=') Bits[Code] |= PaddingBit;
  }
  return Bits;
}

constexpr std::array<std::uint8_t, 256> CharsetBits = MakeCharsetBits();

bool InCharset(char Character, TCharset Charset) {
  return (CharsetBits[CharCode(Character)] & CharsetBit(Charset)) != 0;
}

// The length of the well-formed UTF-8 sequence at Data[Index], or 0: the second byte's
// range depends on the first so that overlong forms, surrogates and code points beyond
// U+10FFFF do not count.
std::size_t Utf8Length(std::string_view Data, std::size_t Index) {
  const unsigned Lead = CharCode(Data[Index]);
  const std::size_t Length = Lead >= 0xC2 && Lead <= 0xDF   ? 2
                             : Lead >= 0xE0 && Lead <= 0xEF ? 3
                             : Lead >= 0xF0 && Lead <= 0xF4 ? 4
                                                            : 0;
  if (Length == 0 || Index + Length > Data.size()) return 0;
  const unsigned Low = Lead == 0xE0 ? 0xA0 : Lead == 0xF0 ? 0x90 : 0x80;
  const unsigned High = Lead == 0xED ? 0x9F : Lead == 0xF4 ? 0x8F : 0xBF;
  const unsigned Second = CharCode(Data[Index + 1]);
  if (Second < Low || Second > High) return 0;
  for (std::size_t Next = 2; Next < Length; ++Next) {
    if ((CharCode(Data[Index + Next]) & 0xC0) != 0x80) return 0;
  }
  return Length;
}

// How a character that is not allowed shows in a message: printable ASCII and whole
// UTF-8 sequences in quotes, anything else as its byte value.
std::string DescribeCharacter(std::string_view Data, std::size_t Index) {
  const unsigned Lead = CharCode(Data[Index]);
  if (Lead >= 0x20 && Lead < 0x7F) return "character \"" + std::string(1, Data[Index]) + "\"";
  const std::size_t Length = Utf8Length(Data, Index);
  if (Length > 0) return "character \"" + std::string(Data.substr(Index, Length)) + "\"";
  constexpr char Hex[] = "0123456789ABCDEF";
  return std::string("character 0x") + Hex[Lead >> 4] + Hex[Lead & 15];
}

std::string Quantity(std::size_t Number, bool Numeric) {
  const char* Unit =
      Numeric ? (Number == 1 ? " digit" : " digits") : (Number == 1 ? " character" : " characters");
  return std::to_string(Number) + Unit;
}

// The lengths of the parts of Format in data of Length characters; false when the
// length fits no arrangement of the parts (parts left out count as none).
bool SplitLengths(const TAIFormat& Format, std::size_t Length,
                  std::array<std::size_t, gs1_ai::MaxComponents>& Lengths, std::size_t& Count) {
  Count = 0;
  for (std::size_t Index = 0; Index < Format.ComponentCount; ++Index) {
    const TComponent& Component = Format.Components[Index];
    if (Length == 0) return Component.Optional;  // only optional parts follow one
    const std::size_t Part = Component.Variable ? Length : Component.Length;
    if (Length < Part || Part > Component.Length) return false;
    Lengths[Count++] = Part;
    Length -= Part;
  }
  return Length == 0;
}

bool FitsLength(const TAIFormat& Format, std::size_t Length) {
  std::array<std::size_t, gs1_ai::MaxComponents> Lengths{};
  std::size_t Count = 0;
  return SplitLengths(Format, Length, Lengths, Count);
}

// The message for data whose length fits no arrangement of the parts: a range of
// lengths ("longer than 20 characters", "3 characters, expected at least 4"), one
// length ("13 digits, expected 14") or a few ("9 digits, expected 6 or 12").
[[noreturn]] void FailLength(std::string_view AI, const TAIFormat& Format, std::size_t Length) {
  std::array<std::size_t, gs1_ai::MaxDataLength + 1> Fitting{};
  std::size_t FittingCount = 0;
  for (std::size_t Candidate = Format.MinLength; Candidate <= Format.MaxLength; ++Candidate) {
    if (FitsLength(Format, Candidate)) Fitting[FittingCount++] = Candidate;
  }
  const bool Range = FittingCount > 1 && Fitting[FittingCount - 1] - Fitting[0] == FittingCount - 1;
  if (Range && Length > Format.MaxLength) {
    FailAI(AI, "longer than " + Quantity(Format.MaxLength, Format.Numeric));
  }
  std::string Expected = Range ? "at least " + std::to_string(Format.MinLength) : "";
  for (std::size_t Index = 0; !Range && Index < FittingCount; ++Index) {
    if (Index > 0) Expected += Index + 1 == FittingCount ? " or " : ", ";
    Expected += std::to_string(Fitting[Index]);
  }
  FailAI(AI, Quantity(Length, Format.Numeric) + ", expected " + Expected);
}

int TwoDigits(std::string_view Text, std::size_t At) {
  return (Text[At] - '0') * 10 + (Text[At + 1] - '0');
}

bool IsLeapYear(int Year) { return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0; }

bool ValidDay(int Year, int Month, int Day, bool DayZeroAllowed) {
  constexpr std::array<int, 12> DaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (Month < 1 || Month > 12) return false;
  if (Day == 0) return DayZeroAllowed;
  const int Last = DaysInMonth[Month - 1] + (Month == 2 && IsLeapYear(Year) ? 1 : 0);
  return Day <= Last;
}

// A two-digit year is taken as 20YY for 29 February: of the years 1951..2150 a reader
// may place it in (GS1 counts YY within 49 years back and 50 ahead of today), only
// 2000 and 2100 differ from "every fourth year", and today that window holds 2000.
bool ValidShortDate(std::string_view Date, bool DayZeroAllowed) {
  return ValidDay(2000 + TwoDigits(Date, 0), TwoDigits(Date, 2), TwoDigits(Date, 4),
                  DayZeroAllowed);
}

bool ValidLongDate(std::string_view Date) {
  return ValidDay(TwoDigits(Date, 0) * 100 + TwoDigits(Date, 2), TwoDigits(Date, 4),
                  TwoDigits(Date, 6), false);
}

// The GS1 check digit of Digits without their last: weights 3, 1, 3, ... from the right.
int CheckDigitOf(std::string_view Digits) {
  int Sum = 0;
  int Weight = 3;
  for (std::size_t Index = Digits.size() - 1; Index-- > 0;) {
    Sum += (Digits[Index] - '0') * Weight;
    Weight = 4 - Weight;
  }
  return (10 - Sum % 10) % 10;
}

[[noreturn]] void FailContent(std::string_view AI, std::string_view Part, const char* What) {
  FailAI(AI, std::string(Part) + What);
}

void CheckContent(std::string_view AI, std::string_view Part, TLinter Linter) {
  switch (Linter) {
    case TLinter::None:
      return;
    case TLinter::CheckDigit: {
      const int Expected = CheckDigitOf(Part);
      const int Given = Part.back() - '0';
      if (Given != Expected) {
        FailAI(AI, "check digit is " + std::to_string(Given) + ", expected " +
                       std::to_string(Expected));
      }
      return;
    }
    case TLinter::DateYYMMD0:
    case TLinter::DateYYMMDD:
      if (!ValidShortDate(Part, Linter == TLinter::DateYYMMD0)) {
        FailContent(AI, Part, " is not a date");
      }
      return;
    case TLinter::DateYYYYMMDD:
      if (!ValidLongDate(Part)) FailContent(AI, Part, " is not a date");
      return;
    case TLinter::TimeHHMM:
      if (TwoDigits(Part, 0) > 23 || TwoDigits(Part, 2) > 59) {
        FailContent(AI, Part, " is not a time");
      }
      return;
    case TLinter::Hour:
      if (TwoDigits(Part, 0) > 23) FailContent(AI, Part, " is not an hour");
      return;
    case TLinter::Minute:
      if (TwoDigits(Part, 0) > 59) FailContent(AI, Part, " is not a minute");
      return;
    case TLinter::Second:
      if (TwoDigits(Part, 0) > 59) FailContent(AI, Part, " is not a second");
      return;
  }
}

// Base64url may end in one or two "=" when its length is a multiple of three; any
// other "=" is a character out of place.
std::size_t PaddingStart(std::string_view Part) {
  std::size_t Start = Part.size();
  while (Start > 0 && Part[Start - 1] == '=') --Start;
  const std::size_t Padding = Part.size() - Start;
  if (Padding == 0 || Padding > 2 || Part.size() % 3 != 0) return Part.size();
  return Start;
}

// The bits of CharsetBits a character of the format may have anywhere in its data.
std::uint8_t AllowedBits(const TAIFormat& Format) {
  std::uint8_t Bits = 0;
  for (std::size_t Index = 0; Index < Format.ComponentCount; ++Index) {
    const TCharset Charset = Format.Components[Index].Charset;
    Bits |= CharsetBit(Charset);
    if (Charset == TCharset::Set64) Bits |= PaddingBit;
  }
  return Bits;
}

// Checks the data of one AI: first that each character belongs to the format at all
// (so that "(01)ABC" names the "A" rather than counting digits), then the length, then
// the character set of each part, then the content of each part. Length counts the
// whole field; Data holds at most gs1_ai::MaxDataLength characters of it.
void CheckField(std::string_view AI, const TAIFormat& Format, std::string_view Data,
                std::size_t Length) {
  const std::uint8_t Allowed = AllowedBits(Format);
  for (std::size_t At = 0; At < Data.size(); ++At) {
    if ((CharsetBits[CharCode(Data[At])] & Allowed) == 0) {
      FailAI(AI, DescribeCharacter(Data, At) + " is not allowed");
    }
  }
  std::array<std::size_t, gs1_ai::MaxComponents> Lengths{};
  std::size_t Count = 0;
  if (!SplitLengths(Format, Length, Lengths, Count)) FailLength(AI, Format, Length);
  std::array<std::string_view, gs1_ai::MaxComponents> Parts;
  for (std::size_t Index = 0, Offset = 0; Index < Count; Offset += Lengths[Index++]) {
    const TComponent& Component = Format.Components[Index];
    Parts[Index] = Data.substr(Offset, Lengths[Index]);
    const std::size_t Plain =
        Component.Charset == TCharset::Set64 ? PaddingStart(Parts[Index]) : Lengths[Index];
    for (std::size_t At = 0; At < Plain; ++At) {
      if (!InCharset(Parts[Index][At], Component.Charset)) {
        FailAI(AI, DescribeCharacter(Data, Offset + At) + " is not allowed");
      }
    }
  }
  for (std::size_t Index = 0; Index < Count; ++Index) {
    CheckContent(AI, Parts[Index], Format.Components[Index].Linter);
  }
}

using TDataBuffer = std::array<char, gs1_ai::MaxDataLength>;

// Reads "(AI)data(AI)data..." one field at a time.
class TBracketReader {
 public:
  explicit TBracketReader(std::string_view Text) : Text(Text) {}

  bool AtEnd() const { return Position >= Text.size(); }

  // The AI of the next field; Position moves behind its ")".
  std::string_view ReadAI() {
    const std::size_t End = Text.find(Close, Position + 1);
    if (End == std::string_view::npos) {
      Fail("missing \")\" after \"" + std::string(Text.substr(Position)) + "\"");
    }
    const std::string_view AI = Text.substr(Position + 1, End - Position - 1);
    Position = End + 1;
    return AI;
  }

  // The data up to the next "(" that is not escaped (a "\(" is a "(" of the data); its
  // length counts in full. Data receives its first gs1_ai::MaxDataLength characters:
  // a piece of the text itself when nothing is escaped, else unescaped into Buffer.
  std::size_t ReadData(TDataBuffer& Buffer, std::string_view& Data) {
    const std::size_t Start = Position;
    std::size_t End = Text.find(Open, Start);
    std::size_t Escapes = 0;
    while (End != std::string_view::npos && End > Start && Text[End - 1] == Escape) {
      ++Escapes;
      End = Text.find(Open, End + 1);
    }
    if (End == std::string_view::npos) End = Text.size();
    Position = End;
    const std::size_t Length = End - Start - Escapes;
    if (Escapes == 0) {
      Data = Text.substr(Start, std::min(Length, gs1_ai::MaxDataLength));
      return Length;
    }
    std::size_t Count = 0;
    for (std::size_t At = Start; At < End && Count < Buffer.size(); ++At) {
      if (Text[At] == Escape && At + 1 < End && Text[At + 1] == Open) ++At;
      Buffer[Count++] = Text[At];
    }
    Data = std::string_view(Buffer.data(), Count);
    return Length;
  }

 private:
  std::string_view Text;
  std::size_t Position = 0;
};

}  // namespace

void ForEachGS1Field(std::string_view Bracketed, TGS1FieldVisitor Visit, void* Context) {
  if (Bracketed.empty()) Fail("empty text: expected an AI in brackets, e.g. (01)");
  if (Bracketed.front() != Open) Fail("missing \"(\" at the start");
  bool SeparatorPending = false;
  TBracketReader Reader(Bracketed);
  while (!Reader.AtEnd()) {
    const std::string_view AI = Reader.ReadAI();
    const TAIFormat* Format = gs1_ai::FindAI(AI);
    if (Format == nullptr) Fail("unknown AI (" + std::string(AI) + ")");
    TDataBuffer Buffer;
    std::string_view Data;
    const std::size_t Length = Reader.ReadData(Buffer, Data);
    if (Length == 0) FailAI(AI, "no data");
    CheckField(AI, *Format, Data, Length);
    Visit(Context, AI, Data, SeparatorPending);
    SeparatorPending = !gs1_ai::HasPredefinedLength(AI);
  }
}

TGS1Element ParseGS1(std::string_view Bracketed) {
  struct TBuilt {
    TGS1Element Element;
    std::size_t DataLength = 0;  // everything behind the leading FNC1, beyond what fits too
  } Built;
  Built.Element.Encodable.Append(Code128FNC1);
  ForEachGS1Field(
      Bracketed,
      [](void* Context, std::string_view AI, std::string_view Data, bool Separated) {
        TBuilt& Built = *static_cast<TBuilt*>(Context);
        TGS1Element& Element = Built.Element;
        if (Separated) {
          Element.Encodable.Append(Code128FNC1);
          ++Built.DataLength;
        }
        Element.Encodable.Append(AI);
        Element.Encodable.Append(Data);
        Element.HumanReadable.Append(Open);
        Element.HumanReadable.Append(AI);
        Element.HumanReadable.Append(Close);
        Element.HumanReadable.Append(Data);
        Built.DataLength += AI.size() + Data.size();
      },
      &Built);
  if (Built.DataLength > GS1MaxDataLength) {
    Fail("data has " + std::to_string(Built.DataLength) + " characters, at most " +
         std::to_string(GS1MaxDataLength) + " fit in a GS1-128 symbol");
  }
  return Built.Element;
}

std::vector<TGS1Field> ParseGS1Fields(std::string_view Bracketed) {
  std::vector<TGS1Field> Fields;
  ForEachGS1Field(
      Bracketed,
      [](void* Context, std::string_view AI, std::string_view Data, bool) {
        static_cast<std::vector<TGS1Field>*>(Context)->push_back({std::string(AI), std::string(Data)});
      },
      &Fields);
  return Fields;
}

namespace gs1_ai {

void CheckAIData(std::string_view AI, std::string_view Data) {
  const TAIFormat* Format = FindAI(AI);
  if (Format == nullptr) Fail("unknown AI (" + std::string(AI) + ")");
  if (Data.empty()) FailAI(AI, "no data");
  CheckField(AI, *Format, Data.substr(0, MaxDataLength), Data.size());
}

}  // namespace gs1_ai
