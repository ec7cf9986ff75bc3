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

// The costs are filled from the end of the text to its start, three sets side by side,
// and the choice of each (position, set) is kept as the set the next piece is encoded
// in; the piece itself follows from that set and the text, so it is not stored. Only
// positions up to the text's length are written and read, so nothing is initialised.
class TPlanner {
 public:
  explicit TPlanner(std::string_view Text) : Text(Text) {}

  TCode128Values Encode() {
    const std::size_t Length = Text.size();
    CostA[Length] = CostB[Length] = CostC[Length] = 0;
    for (std::size_t Index = Length; Index-- > 0;) Plan(Index);

    // On equal cost B wins, then A.
    TSet Start = SetB;
    int StartCost = CostB[0];
    if (CostA[0] < StartCost) {
      Start = SetA;
      StartCost = CostA[0];
    }
    if (CostC[0] < StartCost) Start = SetC;

    TCode128Values Result;
    Emit(Result, StartOf(Start));
    TSet Set = Start;
    for (std::size_t Index = 0; Index < Length;) {
      const TSet Target = static_cast<TSet>(Choice[Index][Set]);
      if (Target != Set) Emit(Result, SwitchTo(Target));
      Set = Target;
      Index = EmitStep(Result, Index, Set);
    }
    Emit(Result, Code128CheckValue(Result.Values.data(), Result.Count));
    Emit(Result, code128_value::Stop);
    return Result;
  }

 private:
  unsigned At(std::size_t Index) const { return CharCode(Text[Index]); }

  // Cost(i, s) = min(Step(i, s), 1 + Step(i, t) for t != s), staying on a tie and
  // otherwise taking the first of B, A, C.
  void Plan(std::size_t Index) {
    const unsigned Code = At(Index);
    const int StepA = CostInA(Code) + CostA[Index + 1];
    const int StepB = CostInB(Code) + CostB[Index + 1];
    int StepC = Unreachable;
    if (Code == FNC1Code) {
      StepC = 1 + CostC[Index + 1];
    } else if (IsDigit(Code) && Index + 1 < Text.size() && IsDigit(At(Index + 1))) {
      StepC = 1 + CostC[Index + 2];
    }
    Decide(Index, SetA, StepA, SetB, StepB, SetC, StepC, CostA[Index]);
    Decide(Index, SetB, StepB, SetA, StepA, SetC, StepC, CostB[Index]);
    Decide(Index, SetC, StepC, SetB, StepB, SetA, StepA, CostC[Index]);
  }

  // Set stays unless a switch to First, then Second (in the order B, A, C) is strictly cheaper.
  void Decide(std::size_t Index, TSet Set, int Stay, TSet First, int FirstStep, TSet Second,
              int SecondStep, int& Cost) {
    TSet Best = Set;
    int BestCost = Stay;
    if (1 + FirstStep < BestCost) {
      Best = First;
      BestCost = 1 + FirstStep;
    }
    if (1 + SecondStep < BestCost) {
      Best = Second;
      BestCost = 1 + SecondStep;
    }
    Cost = BestCost;
    Choice[Index][Set] = Best;
  }

  // Writes the piece at Index in Set and returns the index behind it: FNC1 in any set, a
  // digit pair in C, else a character of A or B, SHIFTed when Set does not hold it.
  std::size_t EmitStep(TCode128Values& Result, std::size_t Index, TSet Set) const {
    const unsigned Code = At(Index);
    if (Code == FNC1Code) {
      Emit(Result, code128_value::FNC1);
      return Index + 1;
    }
    if (Set == SetC) {
      Emit(Result, static_cast<std::uint8_t>((Code - '0') * 10 + (At(Index + 1) - '0')));
      return Index + 2;
    }
    if (InSet(Code, Set)) {
      Emit(Result, ValueIn(Code, Set));
    } else {
      Emit(Result, code128_value::Shift);
      Emit(Result, ValueIn(Code, Set == SetA ? SetB : SetA));
    }
    return Index + 1;
  }

  static void Emit(TCode128Values& Result, std::uint8_t Value) {
    Result.Values[Result.Count++] = Value;
  }

  std::string_view Text;
  std::array<int, Code128OptimalMaxInput + 1> CostA;
  std::array<int, Code128OptimalMaxInput + 1> CostB;
  std::array<int, Code128OptimalMaxInput + 1> CostC;
  std::array<std::array<std::uint8_t, SetCount>, Code128OptimalMaxInput> Choice;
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
