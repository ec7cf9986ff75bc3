// The Data Matrix encodation of the fewest codewords: a shortest path over (character
// position, scheme) where a node of C40, Text, X12 or EDIFACT stands at a codeword boundary of
// that scheme. The end of the data is decided per symbol size, because ISO/IEC 16022:2006's
// end-of-data rules of C40, Text, X12 and EDIFACT let a symbol end without the unlatch when it
// is full: with one codeword left a decoder reads it in ASCII, after EDIFACT with up to two.
#include <algorithm>
#include <cstdint>
#include <string>

#include "BarLL.h"
#include "DataMatrix.h"
#include "DataMatrixSchemes.h"

namespace datamatrix {
namespace {

constexpr std::uint16_t Unreached = 0xFFFF;

// Base 256 is two states: a field of fewer than 250 bytes so far, whose length is one byte,
// and a longer one, whose length has become two. Of two short fields of equal cost the later
// start is never worse; a long one has nothing more to pay.
constexpr int Base256Long = SchemeCount;
constexpr int StateCount = SchemeCount + 1;

// How a node was reached.
enum TEdge : std::uint8_t {
  NoEdge,
  AsciiOne,     // one character in ASCII, from Position - 1
  AsciiPair,    // two digits, from Position - 2
  UnlatchFrom,  // + state: C40/Text/X12 unlatch (254) at the same position; EDIFACT: the
                // characters From..Position then the unlatch value; Base 256: its end
  Latch = UnlatchFrom + StateCount,  // from ASCII at the same position
  WholePairs,   // C40/Text/X12 characters From..Position: whole codeword pairs
  PaddedPairs,  // the last C40/Text characters, two values and a shift 1 to fill the pair
  Quad,         // four EDIFACT characters, three codewords
  Byte,         // one Base 256 byte
  Crossing,     // the 250th byte of a Base 256 field, from the short state to the long one
};

// No member initialisers: the workspace is zero-initialised thread-local storage without a
// guard, and each search sets the nodes it reads.
struct TNode {
  std::uint16_t Cost;
  std::uint16_t From;
  TEdge Edge;
};
constexpr TNode Unvisited{Unreached, 0, NoEdge};

struct TWorkspace {
  std::array<std::array<TNode, StateCount>, MaxInputChars + 1> Nodes;
  // Where the Base 256 field that reaches a node began: of two equal costs the later start,
  // since its length field grows to two bytes later.
  std::array<std::uint16_t, MaxInputChars + 1> Base256Start;
  std::array<std::uint8_t, MaxInputChars> C40Count;
  std::array<std::uint8_t, MaxInputChars> TextCount;
  // The path back from the end, one entry a step: (position, scheme) of each node.
  // At most three nodes a position: arriving, back in ASCII, latched anew.
  std::array<std::uint16_t, 3 * (MaxInputChars + 1)> PathPosition;
  std::array<std::uint8_t, 3 * (MaxInputChars + 1)> PathScheme;
};
thread_local TWorkspace Work;

// How many C40 and Text values each character takes, FNC1 (256) included.
constexpr std::array<std::uint8_t, 257> MakeValueCounts(bool Text) {
  std::array<std::uint8_t, 257> Counts{};
  for (std::size_t Char = 0; Char < Counts.size(); ++Char) {
    std::uint8_t Values[4] = {};
    Counts[Char] = static_cast<std::uint8_t>(TripletValues(static_cast<TChar>(Char), Text, Values));
  }
  return Counts;
}
constexpr auto C40ValueCounts = MakeValueCounts(false);
constexpr auto TextValueCounts = MakeValueCounts(true);
static_assert(C40ValueCounts['A'] == 1 && C40ValueCounts['a'] == 2 && C40ValueCounts[0xE1] == 4 &&
              TextValueCounts['a'] == 1 && TextValueCounts[FNC1] == 2);

int Ceil6Bits(int Values) { return (6 * Values + 7) / 8; }

// The cheapest ASCII codewords for Chars[First, Last): digit pairs from the left.
int AsciiCost(const TChar* Chars, std::size_t First, std::size_t Last) {
  int Cost = 0;
  for (std::size_t Index = First; Index < Last;) {
    if (Index + 1 < Last && IsDigit(Chars[Index]) && IsDigit(Chars[Index + 1])) {
      Index += 2;
      Cost += 1;
    } else {
      Cost += IsExtended(Chars[Index]) ? 2 : 1;
      Index += 1;
    }
  }
  return Cost;
}

// The end of the data chosen for one size: the node the path ends at, and what follows it.
enum class TEnding : std::uint8_t {
  Ascii,     // at (Count, ASCII)
  Latched,   // at (Count, Scheme): the unlatch follows only if the symbol has room beyond
  AsciiTail  // at (Position, Scheme): the rest in ASCII without unlatch, the symbol then full
};
struct TChoice {
  TEnding Ending = TEnding::Ascii;
  std::size_t Position = 0;
  TScheme Scheme = Ascii;
  std::size_t Codewords = 0;  // data codewords, the unlatch at the end included
  bool Found = false;
  // What a symbol that it filled exactly would hold: without an unlatch made only for room.
  std::size_t Needed = 0;
};

class TSearch {
 public:
  TSearch(const TEncodationRequest& Request, std::size_t Header)
      : Chars(Request.Chars), Count(Request.Count), Header(Header) {}

  void Run() {
    for (std::size_t Index = 0; Index < Count; ++Index) {
      Work.C40Count[Index] = C40ValueCounts[Chars[Index]];
      Work.TextCount[Index] = TextValueCounts[Chars[Index]];
    }
    for (std::size_t Position = 0; Position <= Count; ++Position) Work.Nodes[Position].fill(Unvisited);
    Work.Nodes[0][Ascii] = {static_cast<std::uint16_t>(Header), 0, NoEdge};
    for (std::size_t Position = 0; Position <= Count; ++Position) {
      Settle(Position);
      if (Position < Count) Advance(Position);
    }
  }

  // The fewest codewords any end of the data takes: no symbol of less capacity holds it.
  std::size_t LeastCodewords() const {
    std::size_t Least = Unreached;
    for (std::size_t Back = 0; Back <= 4 && Back <= Count; ++Back) {
      for (const TNode& Node : Work.Nodes[Count - Back]) Least = std::min<std::size_t>(Least, Node.Cost);
    }
    return Least;
  }

  // The best end of the data in a symbol of Capacity data codewords.
  TChoice Finish(std::size_t Capacity) {
    TChoice Best;
    std::size_t Needed = Capacity;
    const auto Offer = [&](TEnding Ending, std::size_t Position, TScheme Scheme, std::size_t Codewords) {
      if (Codewords > Capacity || (Best.Found && Codewords >= Best.Codewords)) return;
      TChoice Choice{Ending, Position, Scheme, Codewords, true, Codewords};
      if (!Valid(Choice, Capacity)) return;
      Best = Choice;
      Needed = std::min(Needed, Codewords);
    };
    const auto& End = Work.Nodes[Count];
    if (End[Ascii].Cost != Unreached) Offer(TEnding::Ascii, Count, Ascii, End[Ascii].Cost);
    for (const TScheme Scheme : {C40, Text, X12}) {
      const std::size_t Cost = End[Scheme].Cost;
      if (Cost == Unreached) continue;
      Offer(TEnding::Latched, Count, Scheme, Cost + (Capacity >= Cost + 2 ? 1 : 0));
      if (Cost <= Capacity) Needed = std::min(Needed, Cost);
    }
    if (End[Edifact].Cost != Unreached) {
      const std::size_t Cost = End[Edifact].Cost;
      Offer(TEnding::Latched, Count, Edifact, Cost + (Capacity >= Cost + 3 ? 1 : 0));
      if (Cost <= Capacity) Needed = std::min(Needed, Cost);
    }
    // A full symbol read on in ASCII: one codeword after C40/Text/X12, two after EDIFACT.
    for (std::size_t Back = 1; Back <= 4 && Back <= Count; ++Back) {
      const std::size_t Position = Count - Back;
      const std::size_t Tail = static_cast<std::size_t>(AsciiCost(Chars, Position, Count));
      if (Tail > 2) continue;
      const auto& Nodes = Work.Nodes[Position];
      for (const TScheme Scheme : {C40, Text, X12}) {
        if (Tail == 1 && Nodes[Scheme].Cost != Unreached && Nodes[Scheme].Cost + 1u == Capacity) {
          Offer(TEnding::AsciiTail, Position, Scheme, Capacity);
        }
      }
      const std::size_t Cost = Nodes[Edifact].Cost;
      if (Cost != Unreached && Capacity <= Cost + 2) {
        Offer(TEnding::AsciiTail, Position, Edifact, Cost + Tail);
      }
    }
    Best.Needed = std::min(Needed, Best.Codewords);
    return Best;
  }

  // Writes the data codewords of the choice after the header; returns their count.
  std::size_t Emit(const TChoice& Choice, std::uint8_t* Codewords) {
    const std::size_t Steps = Trace(Choice.Position, Choice.Scheme);
    std::size_t Out = Header;
    for (std::size_t Step = Steps; Step-- > 0;) {
      const std::size_t Position = Work.PathPosition[Step];
      const TScheme Scheme = static_cast<TScheme>(Work.PathScheme[Step]);
      const TNode& Node = Work.Nodes[Position][Scheme];
      EmitEdge(Node, Position, Scheme, Step, Codewords, Out);
    }
    switch (Choice.Ending) {
      case TEnding::Ascii:
        break;
      case TEnding::Latched:
        if (Out < Choice.Codewords) {
          Codewords[Out++] = Choice.Scheme == Edifact ? static_cast<std::uint8_t>(EdifactUnlatch << 2) : Unlatch;
        }
        break;
      case TEnding::AsciiTail:
        for (std::size_t Index = Choice.Position; Index < Count;) {
          const bool Pair = Index + 1 < Count && IsDigit(Chars[Index]) && IsDigit(Chars[Index + 1]);
          Index += EmitAscii(Index, Pair, Codewords, Out);
        }
        break;
    }
    return Out;
  }

 private:
  void Relax(std::size_t Position, TScheme Scheme, std::size_t Cost, TEdge Edge, std::size_t From) {
    TNode& Node = Work.Nodes[Position][Scheme];
    if (Cost < Node.Cost) Node = {static_cast<std::uint16_t>(Cost), static_cast<std::uint16_t>(From), Edge};
  }

  void RelaxState(std::size_t Position, int State, std::size_t Cost, TEdge Edge, std::size_t From) {
    TNode& Node = Work.Nodes[Position][static_cast<std::size_t>(State)];
    if (Cost < Node.Cost) Node = {static_cast<std::uint16_t>(Cost), static_cast<std::uint16_t>(From), Edge};
  }

  void RelaxOrTie(std::size_t Position, TScheme Scheme, std::size_t Cost, TEdge Edge, std::size_t From) {
    TNode& Node = Work.Nodes[Position][Scheme];
    if (Cost <= Node.Cost) Node = {static_cast<std::uint16_t>(Cost), static_cast<std::uint16_t>(From), Edge};
  }

  // The moves that stay at Position: into ASCII from every scheme, then the latches.
  void Settle(std::size_t Position) {
    auto& Nodes = Work.Nodes[Position];
    for (const TScheme Scheme : {C40, Text, X12, Edifact}) {
      if (Nodes[Scheme].Cost != Unreached) {
        Relax(Position, Ascii, Nodes[Scheme].Cost + 1u, static_cast<TEdge>(UnlatchFrom + Scheme), Position);
      }
    }
    for (const int Field : {static_cast<int>(Base256), Base256Long}) {
      if (Nodes[Field].Cost != Unreached) {
        Relax(Position, Ascii, Nodes[Field].Cost, static_cast<TEdge>(UnlatchFrom + Field), Position);
      }
    }
    const std::size_t Cost = Nodes[Ascii].Cost;
    if (Cost == Unreached || Position == Count) return;
    for (const TScheme Scheme : {C40, Text, X12, Edifact}) Relax(Position, Scheme, Cost + 1, Latch, Position);
    // The latch and a one-byte length; a later start wins a tie.
    if (Cost + 2 <= Nodes[Base256].Cost) {
      Nodes[Base256] = {static_cast<std::uint16_t>(Cost + 2), static_cast<std::uint16_t>(Position), Latch};
      Work.Base256Start[Position] = static_cast<std::uint16_t>(Position);
    }
  }

  void Advance(std::size_t Position) {
    const auto& Nodes = Work.Nodes[Position];
    const TChar Char = Chars[Position];
    if (Nodes[Ascii].Cost != Unreached) {
      // Of equal costs in ASCII the later step wins: digits pair from the left, as every
      // encoder pairs them, and plain ASCII is preferred to an unlatch of the same cost.
      const std::size_t Cost = Nodes[Ascii].Cost;
      RelaxOrTie(Position + 1, Ascii, Cost + (IsExtended(Char) ? 2 : 1), AsciiOne, Position);
      if (Position + 1 < Count && IsDigit(Char) && IsDigit(Chars[Position + 1])) {
        RelaxOrTie(Position + 2, Ascii, Cost + 1, AsciiPair, Position);
      }
    }
    AdvanceTriplets(Position, C40, Work.C40Count.data());
    AdvanceTriplets(Position, Text, Work.TextCount.data());
    if (Nodes[X12].Cost != Unreached && Position + 3 <= Count && X12Value(Char) >= 0 &&
        X12Value(Chars[Position + 1]) >= 0 && X12Value(Chars[Position + 2]) >= 0) {
      Relax(Position + 3, X12, Nodes[X12].Cost + 2u, WholePairs, Position);
    }
    if (Nodes[Edifact].Cost != Unreached) {
      const std::size_t Cost = Nodes[Edifact].Cost;
      for (std::size_t Taken = 1; Taken <= 4 && Position + Taken <= Count; ++Taken) {
        if (EdifactValue(Chars[Position + Taken - 1]) < 0) break;
        if (Taken == 4) {
          Relax(Position + 4, Edifact, Cost + 3, Quad, Position);
        } else {
          Relax(Position + Taken, Ascii, Cost + static_cast<std::size_t>(Ceil6Bits(static_cast<int>(Taken) + 1)),
                static_cast<TEdge>(UnlatchFrom + Edifact), Position);
        }
      }
    }
    if (Char != FNC1) {
      if (Nodes[Base256].Cost != Unreached) {
        const std::size_t Start = Work.Base256Start[Position];
        if (Position + 1 - Start < 250) {
          TNode& Next = Work.Nodes[Position + 1][Base256];
          if (Nodes[Base256].Cost + 1u < Next.Cost) {
            Next = {static_cast<std::uint16_t>(Nodes[Base256].Cost + 1), static_cast<std::uint16_t>(Position), Byte};
            Work.Base256Start[Position + 1] = static_cast<std::uint16_t>(Start);
          }
        } else {
          // The 250th byte makes the length field two bytes.
          RelaxState(Position + 1, Base256Long, Nodes[Base256].Cost + 2u, Crossing, Position);
        }
      }
      if (Nodes[Base256Long].Cost != Unreached) {
        RelaxState(Position + 1, Base256Long, Nodes[Base256Long].Cost + 1u, Byte, Position);
      }
    }
  }

  // From a C40 or Text codeword boundary, the characters up to the next one.
  void AdvanceTriplets(std::size_t Position, TScheme Scheme, const std::uint8_t* ValueCounts) {
    const std::size_t Cost = Work.Nodes[Position][Scheme].Cost;
    if (Cost == Unreached) return;
    std::size_t Values = 0;
    for (std::size_t Index = Position; Index < Count; ++Index) {
      Values += ValueCounts[Index];
      if (Values % 3 == 0) {
        Relax(Index + 1, Scheme, Cost + Values / 3 * 2, WholePairs, Position);
        return;
      }
    }
    if (Values % 3 == 2) Relax(Count, Scheme, Cost + (Values + 1) / 3 * 2, PaddedPairs, Position);
  }

  // Where a node's edge comes from.
  void Predecessor(const TNode& Node, TScheme Scheme, std::size_t& FromPosition, TScheme& FromScheme) const {
    FromPosition = Node.From;
    FromScheme = Scheme;
    if (Node.Edge == Latch) {
      FromScheme = Ascii;
    } else if (Node.Edge == Crossing) {
      FromScheme = Base256;
    } else if (Node.Edge >= UnlatchFrom && Node.Edge < Latch) {
      FromScheme = static_cast<TScheme>(Node.Edge - UnlatchFrom);
    }
  }

  // The path from the start to (Position, Scheme), last step first.
  std::size_t Trace(std::size_t Position, TScheme Scheme) {
    std::size_t Steps = 0;
    while (Work.Nodes[Position][Scheme].Edge != NoEdge) {
      Work.PathPosition[Steps] = static_cast<std::uint16_t>(Position);
      Work.PathScheme[Steps] = Scheme;
      ++Steps;
      std::size_t FromPosition = 0;
      TScheme FromScheme = Ascii;
      Predecessor(Work.Nodes[Position][Scheme], Scheme, FromPosition, FromScheme);
      Position = FromPosition;
      Scheme = FromScheme;
    }
    return Steps;
  }

  // Whether a decoder reads the path as meant in a symbol of Capacity data codewords: an
  // unlatch must come while the symbol still has room for the scheme to go on (two codewords
  // for C40/Text/X12, three for EDIFACT), or the decoder has returned to ASCII by itself.
  bool Valid(const TChoice& Choice, std::size_t Capacity) const {
    std::size_t Position = Choice.Position;
    TScheme Scheme = Choice.Scheme;
    while (true) {
      const TNode& Node = Work.Nodes[Position][Scheme];
      if (Node.Edge == NoEdge) return true;
      std::size_t FromPosition = 0;
      TScheme FromScheme = Ascii;
      Predecessor(Node, Scheme, FromPosition, FromScheme);
      const std::size_t Before = Work.Nodes[FromPosition][FromScheme].Cost;
      // Costs only fall on the way back; unlatches below this cannot be near the end.
      if (Before + 3 <= Capacity) return true;
      if (Node.Edge >= UnlatchFrom && Node.Edge < Latch) {
        if (FromScheme == Edifact && Before + 3 > Capacity) return false;
        if ((FromScheme == C40 || FromScheme == Text || FromScheme == X12) && Before + 2 > Capacity) {
          return false;
        }
      }
      Position = FromPosition;
      Scheme = FromScheme;
    }
  }

  // The character at Index in ASCII, or with Pair the two digits there; returns the
  // characters taken.
  std::size_t EmitAscii(std::size_t Index, bool Pair, std::uint8_t* Codewords, std::size_t& Out) const {
    const TChar Char = Chars[Index];
    if (Pair) {
      Codewords[Out++] = static_cast<std::uint8_t>(DigitPairBase + (Char - '0') * 10 + (Chars[Index + 1] - '0'));
      return 2;
    }
    if (Char == FNC1) {
      Codewords[Out++] = FNC1Codeword;
    } else if (IsExtended(Char)) {
      Codewords[Out++] = UpperShift;
      Codewords[Out++] = static_cast<std::uint8_t>(Char - 128 + 1);
    } else {
      Codewords[Out++] = static_cast<std::uint8_t>(Char + 1);
    }
    return 1;
  }

  void EmitTriplets(std::size_t First, std::size_t Last, TScheme Scheme, bool Padded, std::uint8_t* Codewords,
                    std::size_t& Out) const {
    std::uint8_t Pending[3];
    int Held = 0;
    const auto Put = [&](std::uint8_t Value) {
      Pending[Held++] = Value;
      if (Held == 3) {
        const unsigned Packed = 1600u * Pending[0] + 40u * Pending[1] + Pending[2] + 1;
        Codewords[Out++] = static_cast<std::uint8_t>(Packed >> 8);
        Codewords[Out++] = static_cast<std::uint8_t>(Packed & 0xFF);
        Held = 0;
      }
    };
    for (std::size_t Index = First; Index < Last; ++Index) {
      if (Scheme == X12) {
        Put(static_cast<std::uint8_t>(X12Value(Chars[Index])));
        continue;
      }
      std::uint8_t Values[4];
      const int Taken = TripletValues(Chars[Index], Scheme == Text, Values);
      for (int Value = 0; Value < Taken; ++Value) Put(Values[Value]);
    }
    if (Padded) Put(0);  // shift 1 fills the last pair
  }

  void EmitEdifact(std::size_t First, std::size_t Last, bool Unlatched, std::uint8_t* Codewords,
                   std::size_t& Out) const {
    unsigned Bits = 0;
    int Held = 0;
    const auto Put = [&](unsigned Value) {
      Bits = (Bits << 6) | Value;
      Held += 6;
      while (Held >= 8) {
        Held -= 8;
        Codewords[Out++] = static_cast<std::uint8_t>(Bits >> Held);
        Bits &= (1u << Held) - 1;
      }
    };
    for (std::size_t Index = First; Index < Last; ++Index) Put(static_cast<unsigned>(EdifactValue(Chars[Index])));
    if (Unlatched) {
      Put(EdifactUnlatch);
      if (Held > 0) Codewords[Out++] = static_cast<std::uint8_t>(Bits << (8 - Held));
    }
  }

  void EmitEdge(const TNode& Node, std::size_t Position, TScheme Scheme, std::size_t Step,
                std::uint8_t* Codewords, std::size_t& Out) const {
    switch (Node.Edge) {
      case AsciiOne:
      case AsciiPair:
        EmitAscii(Node.From, Node.Edge == AsciiPair, Codewords, Out);
        return;
      case Latch: {
        static constexpr std::uint8_t Latches[SchemeCount] = {0, LatchC40, LatchText, LatchX12, LatchEdifact,
                                                               LatchBase256};
        Codewords[Out++] = Latches[Scheme];
        if (Scheme == Base256) {
          // The field's length: the bytes of the steps that follow in Base 256.
          std::size_t Length = 0;
          for (std::size_t Next = Step; Next-- > 0 && (Work.PathScheme[Next] == Base256 || Work.PathScheme[Next] == Base256Long);) {
            ++Length;
          }
          if (Length >= 250) {
            Codewords[Out] = Randomise255(static_cast<unsigned>(Length / 250 + 249), Out + 1);
            ++Out;
          }
          Codewords[Out] = Randomise255(static_cast<unsigned>(Length % 250), Out + 1);
          ++Out;
        }
        return;
      }
      case WholePairs:
      case PaddedPairs:
        EmitTriplets(Node.From, Position, Scheme, Node.Edge == PaddedPairs, Codewords, Out);
        return;
      case Quad:
        EmitEdifact(Node.From, Position, false, Codewords, Out);
        return;
      case Byte:
      case Crossing:
        Codewords[Out] = Randomise255(Chars[Node.From], Out + 1);
        ++Out;
        return;
      default:
        break;
    }
    // The unlatches into ASCII.
    const TScheme From = static_cast<TScheme>(Node.Edge - UnlatchFrom);
    if (From == C40 || From == Text || From == X12) {
      Codewords[Out++] = Unlatch;
    } else if (From == Edifact) {
      EmitEdifact(Node.From, Position, true, Codewords, Out);
    }
  }

  const TChar* Chars;
  std::size_t Count;
  std::size_t Header;
};

std::string SizeName(const TSymbolSize& Size) {
  return std::to_string(Size.Rows) + "x" + std::to_string(Size.Columns);
}

// The sizes a request allows, smallest capacity first; of equal capacity the smaller area.
std::size_t Candidates(const TSizeRequest& Request, const TSymbolSize** List) {
  std::size_t Count = 0;
  if (Request.Forced != nullptr) {
    List[Count++] = Request.Forced;
    return Count;
  }
  for (const TSymbolSize& Size : Sizes) {
    const bool Wanted = Request.Rectangular || Request.Extended
                            ? Size.Shape == TShape::Rectangular || (Request.Extended && Size.Shape == TShape::Extended)
                            : Size.Shape == TShape::Square;
    if (Wanted) List[Count++] = &Size;
  }
  // An insertion sort: a few sizes, and no temporary storage as std::stable_sort takes.
  const auto Before = [](const TSymbolSize* Left, const TSymbolSize* Right) {
    if (Left->DataCodewords != Right->DataCodewords) return Left->DataCodewords < Right->DataCodewords;
    return Left->Rows * Left->Columns < Right->Rows * Right->Columns;
  };
  for (std::size_t Index = 1; Index < Count; ++Index) {
    for (std::size_t At = Index; At > 0 && Before(List[At], List[At - 1]); --At) std::swap(List[At], List[At - 1]);
  }
  return Count;
}

}  // namespace

void Encode(const TEncodationRequest& Request, TEncodation& Result) {
  if (Request.Count > MaxInputChars) {
    throw EOverflow("Data Matrix: " + std::to_string(Request.Count) + " characters, more than any size holds");
  }
  std::size_t Header = 0;
  if (Request.Macro == 5) Result.Codewords[Header++] = Macro05;
  if (Request.Macro == 6) Result.Codewords[Header++] = Macro06;
  if (Request.Eci >= 0) {
    // ECI designators up to 126 take one codeword after 241.
    Result.Codewords[Header++] = EciCodeword;
    Result.Codewords[Header++] = static_cast<std::uint8_t>(Request.Eci + 1);
  }
  if (Request.GS1) Result.Codewords[Header++] = FNC1Codeword;

  TSearch Search(Request, Header);
  Search.Run();
  const TSymbolSize* List[SizeCount];
  const std::size_t ListCount = Candidates(Request.Sizes, List);
  const std::size_t Least = Search.LeastCodewords();
  for (std::size_t Index = 0; Index < ListCount; ++Index) {
    const std::size_t Capacity = List[Index]->DataCodewords;
    if (Capacity < Least) continue;
    const TChoice Choice = Search.Finish(Capacity);
    if (!Choice.Found) continue;
    Result.Size = List[Index];
    Result.DataCount = Search.Emit(Choice, Result.Codewords.data());
    return;
  }

  // Too much for every size allowed: name the smallest size that would hold it.
  TSizeRequest Wider = Request.Sizes;
  Wider.Forced = nullptr;
  if (Request.Sizes.Forced != nullptr) {
    Wider.Rectangular = Request.Sizes.Forced->Shape != TShape::Square;
    Wider.Extended = Request.Sizes.Forced->Shape == TShape::Extended || Request.Sizes.Extended;
  }
  for (const bool Squares : {false, true}) {
    TSizeRequest Try = Wider;
    if (Squares) Try = {};
    const std::size_t TryCount = Candidates(Try, List);
    for (std::size_t Index = 0; Index < TryCount; ++Index) {
      const TChoice Choice = Search.Finish(List[Index]->DataCodewords);
      if (!Choice.Found) continue;
      const std::string Asked = Request.Sizes.Forced != nullptr ? SizeName(*Request.Sizes.Forced) : "any size allowed";
      throw EOverflow("Data Matrix: the data takes " + std::to_string(Choice.Needed) + " codewords, more than " +
                      Asked + " holds; the smallest size that holds it is " + SizeName(*List[Index]));
    }
  }
  throw EOverflow("Data Matrix: the data takes more than 1558 codewords, the most a symbol (144x144) holds");
}

}  // namespace datamatrix
