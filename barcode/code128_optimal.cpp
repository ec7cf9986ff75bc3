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
#include <array>
#include <cstdint>
#include <string>

#include "BarLL.h"
#include "Code128Optimal.h"

namespace {

enum TSet : std::uint8_t { SetA, SetB, SetC };
constexpr std::size_t SetCount = 3;

// Order in which sets are tried: on equal cost the first one wins, which prefers B (the
// usual set of text), then A, then C.
constexpr std::array<TSet, SetCount> SetOrder = {SetB, SetA, SetC};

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

// How one piece of text is encoded in a set.
enum class TStep : std::uint8_t {
  None,     // the set cannot encode what comes next
  Single,   // one value: a character of the set, or FNC1
  Pair,     // set C: two digits in one value
  Shifted,  // SHIFT, then the character in the other of A and B
};

struct TChoice {
  TSet Target = SetB;  // the set the piece is encoded in; a switch first when it differs
  TStep Step = TStep::None;
};

class TPlanner {
 public:
  explicit TPlanner(std::string_view Text) : Text(Text) {}

  TCode128Values Encode() {
    const std::size_t Length = Text.size();
    for (TSet Set : SetOrder) Cost[Length][Set] = 0;
    for (std::size_t Index = Length; Index-- > 0;) Plan(Index);

    TSet Start = SetOrder[0];
    for (TSet Set : SetOrder) {
      if (Cost[0][Set] < Cost[0][Start]) Start = Set;
    }
    TCode128Values Result;
    Emit(Result, StartOf(Start));
    TSet Set = Start;
    for (std::size_t Index = 0; Index < Length;) {
      const TChoice Choice = Choices[Index][Set];
      if (Choice.Target != Set) Emit(Result, SwitchTo(Choice.Target));
      Set = Choice.Target;
      Index = EmitStep(Result, Index, Set, Choice.Step);
    }
    Emit(Result, Code128CheckValue(Result.Values.data(), Result.Count));
    Emit(Result, code128_value::Stop);
    return Result;
  }

 private:
  unsigned At(std::size_t Index) const { return CharCode(Text[Index]); }

  // The piece Text[Index..] starts with in Set, and the cost from there on.
  TStep StepIn(std::size_t Index, TSet Set, int& StepCost) const {
    const unsigned Code = At(Index);
    StepCost = Unreachable;
    if (Code == FNC1Code) {
      StepCost = 1 + Cost[Index + 1][Set];
      return TStep::Single;
    }
    if (Set == SetC) {
      if (Index + 1 < Text.size() && IsDigit(Code) && IsDigit(At(Index + 1))) {
        StepCost = 1 + Cost[Index + 2][Set];
        return TStep::Pair;
      }
      return TStep::None;
    }
    if (InSet(Code, Set)) {
      StepCost = 1 + Cost[Index + 1][Set];
      return TStep::Single;
    }
    StepCost = 2 + Cost[Index + 1][Set];  // every character 0..127 is in A or B
    return TStep::Shifted;
  }

  void Plan(std::size_t Index) {
    std::array<int, SetCount> StepCost{};
    std::array<TStep, SetCount> Steps{};
    for (TSet Set : SetOrder) Steps[Set] = StepIn(Index, Set, StepCost[Set]);
    for (TSet Set : SetOrder) {
      TChoice Best{Set, Steps[Set]};
      int BestCost = StepCost[Set];
      for (TSet Target : SetOrder) {
        if (Target != Set && 1 + StepCost[Target] < BestCost) {
          Best = {Target, Steps[Target]};
          BestCost = 1 + StepCost[Target];
        }
      }
      Cost[Index][Set] = BestCost;
      Choices[Index][Set] = Best;
    }
  }

  // Writes the piece at Index in Set and returns the index behind it.
  std::size_t EmitStep(TCode128Values& Result, std::size_t Index, TSet Set, TStep Step) const {
    const unsigned Code = At(Index);
    switch (Step) {
      case TStep::Pair:
        Emit(Result, static_cast<std::uint8_t>((Code - '0') * 10 + (At(Index + 1) - '0')));
        return Index + 2;
      case TStep::Shifted:
        Emit(Result, code128_value::Shift);
        Emit(Result, ValueIn(Code, Set == SetA ? SetB : SetA));
        return Index + 1;
      case TStep::Single:
      case TStep::None:  // every position of every set has a choice that encodes
        Emit(Result, Code == FNC1Code ? code128_value::FNC1 : ValueIn(Code, Set));
        return Index + 1;
    }
    return Index + 1;
  }

  static void Emit(TCode128Values& Result, std::uint8_t Value) {
    Result.Values[Result.Count++] = Value;
  }

  std::string_view Text;
  std::array<std::array<int, SetCount>, Code128OptimalMaxInput + 1> Cost{};
  std::array<std::array<TChoice, SetCount>, Code128OptimalMaxInput> Choices{};
};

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
  for (char Character : Text) {
    const unsigned Code = CharCode(Character);
    if (Code > LastASCII && Code != FNC1Code) {
      constexpr char Hex[] = "0123456789ABCDEF";
      throw EOverflow(std::string("character 0x") + Hex[Code >> 4] + Hex[Code & 15] +
                      " cannot be encoded in Code 128");
    }
  }
  return TPlanner(Text).Encode();
}
