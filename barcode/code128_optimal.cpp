// Code 128: the shortest sequence of symbol values for a text, by dynamic programming
// over (position in the text, code set in force).
//
// Cost(i, s) is the fewest symbol characters that encode Text[i..] when set s is in
// force before Text[i]. At each position the encoder either encodes in s (one
// character, a digit pair in C, FNC1 anywhere, or SHIFT and a character of the other of
// A and B), or switches once to another set t and encodes there. Two switches in a row
// never pay (one switch reaches any set), so
//   Cost(i, s) = min(Step(i, s), 1 + Step(i, t) for t != s)
// where Step(i, s) encodes one piece in s and continues with Cost(next, s). The start
// character selects the first set for free, so the symbol costs 1 + min Cost(0, s).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "BarLL.h"
#include "Code128Optimal.h"

namespace {

enum TSet : std::uint8_t { SetA, SetB, SetC };

// Sets are tried in the order B (the usual set of text), A, C: on equal cost the first
// one wins, for the start character as for a switch.

constexpr int Unreachable = 1 << 20;

constexpr unsigned FNC1Code = CharCode(Code128FNC1);
constexpr unsigned LastASCII = 127;
constexpr unsigned FirstPrintable = 32;  // sets A and B share 32..95
constexpr unsigned LastInSetA = 95;      // A: 0..95; B: 32..127

constexpr bool IsDigit(unsigned Code) { return Code >= '0' && Code <= '9'; }
constexpr bool InSet(unsigned Code, TSet Set) {
  return Set == SetA ? Code <= LastInSetA : Code >= FirstPrintable && Code <= LastASCII;
}

// The value of a character 0..127 in set A or B (it must be in that set).
constexpr std::uint8_t ValueIn(unsigned Code, TSet Set) {
  if (Set == SetA && Code < FirstPrintable) return static_cast<std::uint8_t>(Code + 64);
  return static_cast<std::uint8_t>(Code - FirstPrintable);
}

constexpr std::uint8_t SwitchTo(TSet Set) {
  return Set == SetA   ? code128_value::CodeA
         : Set == SetB ? code128_value::CodeB
                       : code128_value::CodeC;
}
constexpr std::uint8_t StartOf(TSet Set) {
  return Set == SetA   ? code128_value::StartA
         : Set == SetB ? code128_value::StartB
                       : code128_value::StartC;
}
static_assert(ValueIn('\0', SetA) == 64 && ValueIn('_', SetA) == 63 && ValueIn('`', SetB) == 64 &&
                  ValueIn('\x7f', SetB) == 95,
              "Code 128 sets A and B: NUL is 64 in A, DEL is 95 in B");

// The extra cost of a character in set A or B: 1 when the set holds it (FNC1 is in
// every set), 2 when it needs a SHIFT to the other. Every character 0..127 is in A or B.
constexpr int CostInA(unsigned Code) { return Code <= LastInSetA || Code == FNC1Code ? 1 : 2; }
constexpr int CostInB(unsigned Code) { return Code >= FirstPrintable ? 1 : 2; }
static_assert(CostInB(FNC1Code) == 1 && CostInA(FNC1Code) == 1, "FNC1 is in every set");

// What the planner needs of a character, in one load: bits of TCharClass.
enum TCharClass : std::uint8_t {
  ShiftInA = 1,  // not in set A: SHIFT first
  ShiftInB = 2,  // not in set B: SHIFT first
  Digit = 4,
  FNC1 = 8,
  Invalid = 16,  // in no set
};

constexpr std::array<std::uint8_t, 256> MakeCharClasses() {
  std::array<std::uint8_t, 256> Classes{};
  for (unsigned Code = 0; Code < Classes.size(); ++Code) {
    std::uint8_t Class = 0;
    if (Code == FNC1Code) {
      Class = FNC1;
    } else if (Code > LastASCII) {
      Class = Invalid;
    } else {
      if (!InSet(Code, SetA)) Class |= ShiftInA;
      if (!InSet(Code, SetB)) Class |= ShiftInB;
      if (IsDigit(Code)) Class |= Digit;
    }
    Classes[Code] = Class;
  }
  return Classes;
}

constexpr std::array<std::uint8_t, 256> CharClasses = MakeCharClasses();

// Set stays unless a switch to First, then Second (in the order B, A, C) is strictly
// cheaper; the set chosen goes into Packed at bits 2 * Set, and the cost is returned.
inline int Decide(TSet Set, int Stay, TSet First, int FirstStep, TSet Second, int SecondStep,
                  unsigned& Packed) {
  unsigned Best = Set;
  int BestCost = Stay;
  if (1 + FirstStep < BestCost) {
    Best = First;
    BestCost = 1 + FirstStep;
  }
  if (1 + SecondStep < BestCost) {
    Best = Second;
    BestCost = 1 + SecondStep;
  }
  Packed |= Best << (2 * Set);
  return BestCost;
}

// The choice of each (position, set): the set the next piece is encoded in, two bits per
// set. The piece itself follows from that set and the text, so it is not stored.
using TChoices = std::array<std::uint8_t, Code128OptimalMaxInput>;

// The costs are computed from the end of the text to its start, three sets side by side;
// only those of the position behind (and, for a digit pair, two behind) are needed, so
// they stay in locals. Returns the start set, and in FirstInvalid the first character that no
// code set encodes (Length when there is none). Everything works on locals so that the
// byte stores cannot make the compiler reload the text.
TSet Plan(const char* Text, std::size_t Length, TChoices& Choices, std::size_t& FirstInvalid) {
  FirstInvalid = Length;
  int NextA = 0;       // Cost(Index + 1, A)
  int NextB = 0;       // Cost(Index + 1, B)
  int NextC = 0;       // Cost(Index + 1, C)
  int AfterNextC = 0;  // Cost(Index + 2, C)
  bool NextIsDigit = false;
  for (std::size_t Index = Length; Index-- > 0;) {
    const unsigned Class = CharClasses[CharCode(Text[Index])];
    if ((Class & Invalid) != 0) FirstInvalid = Index;
    const bool IsDigitHere = (Class & Digit) != 0;
    // Cost(i, s) = min(Step(i, s), 1 + Step(i, t) for t != s).
    const int StepA = 1 + static_cast<int>(Class & ShiftInA) + NextA;
    const int StepB = 1 + static_cast<int>((Class & ShiftInB) >> 1) + NextB;
    const int StepC = (Class & FNC1) != 0          ? 1 + NextC
                      : IsDigitHere && NextIsDigit ? 1 + AfterNextC
                                                   : Unreachable;
    unsigned Packed = 0;
    const int CostA = Decide(SetA, StepA, SetB, StepB, SetC, StepC, Packed);
    const int CostB = Decide(SetB, StepB, SetA, StepA, SetC, StepC, Packed);
    const int CostC = Decide(SetC, StepC, SetB, StepB, SetA, StepA, Packed);
    Choices[Index] = static_cast<std::uint8_t>(Packed);
    AfterNextC = NextC;
    NextA = CostA;
    NextB = CostB;
    NextC = CostC;
    NextIsDigit = IsDigitHere;
  }
  // On equal cost B wins, then A.
  TSet Start = SetB;
  if (NextA < NextB) Start = SetA;
  if (NextC < std::min(NextA, NextB)) Start = SetC;
  return Start;
}

// Writes the symbol values along the choices: per piece FNC1 in any set, a digit pair
// in C, else a character of A or B, SHIFTed when the set does not hold it.
std::size_t EmitPlan(const char* Text, std::size_t Length, const TChoices& Choices, TSet Start,
                     std::uint8_t* Out) {
  std::size_t Count = 0;
  Out[Count++] = StartOf(Start);
  TSet Set = Start;
  for (std::size_t Index = 0; Index < Length;) {
    const TSet Target = static_cast<TSet>((Choices[Index] >> (2 * Set)) & 3u);
    if (Target != Set) Out[Count++] = SwitchTo(Target);
    Set = Target;
    const unsigned Code = CharCode(Text[Index]);
    const unsigned Class = CharClasses[Code];
    if ((Class & FNC1) != 0) {
      Out[Count++] = code128_value::FNC1;
      ++Index;
    } else if (Set == SetC) {
      Out[Count++] =
          static_cast<std::uint8_t>((Code - '0') * 10 + (CharCode(Text[Index + 1]) - '0'));
      Index += 2;
    } else if ((Class & (Set == SetA ? ShiftInA : ShiftInB)) == 0) {
      Out[Count++] = ValueIn(Code, Set);
      ++Index;
    } else {
      Out[Count++] = code128_value::Shift;
      Out[Count++] = ValueIn(Code, Set == SetA ? SetB : SetA);
      ++Index;
    }
  }
  Out[Count] = Code128CheckValue(Out, Count);
  ++Count;
  Out[Count++] = code128_value::Stop;
  return Count;
}

}  // namespace

std::uint8_t Code128CheckValue(const std::uint8_t* Values, std::size_t End) {
  std::size_t Sum = End > 0 ? Values[0] : 0;
  for (std::size_t Position = 1; Position < End; ++Position) Sum += Position * Values[Position];
  return static_cast<std::uint8_t>(Sum % code128_value::CheckModulus);
}

TCode128Values EncodeCode128Optimal(std::string_view Text) {
  if (Text.size() > Code128OptimalMaxInput) {
    throw EOverflow("text has " + std::to_string(Text.size()) + " characters, at most " +
                    std::to_string(Code128OptimalMaxInput) + " fit in a Code 128 symbol");
  }
  TChoices Choices;
  std::size_t FirstInvalid = 0;
  const TSet Start = Plan(Text.data(), Text.size(), Choices, FirstInvalid);
  if (FirstInvalid < Text.size()) {
    const unsigned Code = CharCode(Text[FirstInvalid]);
    constexpr char Hex[] = "0123456789ABCDEF";
    throw EOverflow(std::string("character 0x") + Hex[Code >> 4] + Hex[Code & 15] +
                    " cannot be encoded in Code 128");
  }
  TCode128Values Result;
  Result.Count = EmitPlan(Text.data(), Text.size(), Choices, Start, Result.Values.data());
  return Result;
}
