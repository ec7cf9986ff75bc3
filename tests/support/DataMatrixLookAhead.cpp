#include "DataMatrixLookAhead.h"

#include <algorithm>

#include "DataMatrixSchemes.h"

namespace {

using namespace datamatrix;

// The counts of Annex P in twelfths, so that 2/3, 3/4 and their sums stay exact.
constexpr int Unit = 12;

int RoundUp(int Twelfths) { return (Twelfths + Unit - 1) / Unit * Unit; }

bool C40Basic(TChar Char) { return Char == ' ' || IsDigit(Char) || (Char >= 'A' && Char <= 'Z'); }
bool TextBasic(TChar Char) { return Char == ' ' || IsDigit(Char) || (Char >= 'a' && Char <= 'z'); }
bool X12Char(TChar Char) { return X12Value(Char) >= 0; }
bool EdifactChar(TChar Char) { return EdifactValue(Char) >= 0; }

// Annex P steps J to R from Position in Current; returns the scheme to go on in.
TScheme LookAhead(const std::vector<TChar>& Chars, std::size_t Position, TScheme Current) {
  int Count[SchemeCount];
  if (Current == Ascii) {
    Count[Ascii] = 0;
    Count[C40] = Count[Text] = Count[X12] = Count[Edifact] = Unit;
    Count[Base256] = Unit + Unit / 4;
  } else {
    Count[Ascii] = Unit;
    Count[C40] = Count[Text] = Count[X12] = Count[Edifact] = 2 * Unit;
    Count[Base256] = 2 * Unit + Unit / 4;
    Count[Current] = 0;
  }
  for (std::size_t Index = Position;; ++Index) {
    if (Index == Chars.size()) {
      // K: at the end of the data, the rounded counts.
      int Rounded[SchemeCount];
      for (int Scheme = 0; Scheme < SchemeCount; ++Scheme) Rounded[Scheme] = RoundUp(Count[Scheme]);
      const auto LessThanAll = [&](TScheme Scheme, bool OrEqual) {
        for (int Other = 0; Other < SchemeCount; ++Other) {
          if (Other == Scheme) continue;
          if (OrEqual ? Rounded[Scheme] > Rounded[Other] : Rounded[Scheme] >= Rounded[Other]) return false;
        }
        return true;
      };
      if (LessThanAll(Ascii, true)) return Ascii;
      if (LessThanAll(Base256, false)) return Base256;
      if (LessThanAll(Edifact, false)) return Edifact;
      if (LessThanAll(Text, false)) return Text;
      if (LessThanAll(X12, false)) return X12;
      return C40;
    }
    const TChar Char = Chars[Index];
    // L: ASCII.
    if (IsDigit(Char)) {
      Count[Ascii] += Unit / 2;
    } else if (IsExtended(Char)) {
      Count[Ascii] = RoundUp(Count[Ascii]) + 2 * Unit;
    } else {
      Count[Ascii] = RoundUp(Count[Ascii]) + Unit;
    }
    // M, N: C40 and Text.
    Count[C40] += C40Basic(Char) ? 8 : IsExtended(Char) ? 32 : 16;
    Count[Text] += TextBasic(Char) ? 8 : IsExtended(Char) ? 32 : 16;
    // O: X12.
    Count[X12] += X12Char(Char) ? 8 : IsExtended(Char) ? 52 : 40;
    // P: EDIFACT.
    Count[Edifact] += EdifactChar(Char) ? 9 : IsExtended(Char) ? 51 : 39;
    // Q: Base 256 (FNC1 cannot be carried there).
    Count[Base256] += Char == FNC1 ? 4 * Unit : Unit;
    // R: after at least four characters.
    if (Index - Position + 1 >= 4) {
      const auto Below = [&](TScheme Scheme, int Margin, std::initializer_list<TScheme> Others) {
        for (const TScheme Other : Others) {
          if (!(Count[Scheme] + Margin < Count[Other])) return false;
        }
        return true;
      };
      if (Count[Ascii] + Unit <= std::min({Count[C40], Count[Text], Count[X12], Count[Edifact], Count[Base256]})) {
        return Ascii;
      }
      if (Count[Base256] + Unit <= Count[Ascii] || Below(Base256, Unit, {C40, Text, X12, Edifact})) return Base256;
      if (Below(Edifact, Unit, {Ascii, C40, Text, X12, Base256})) return Edifact;
      if (Below(Text, Unit, {Ascii, C40, X12, Edifact, Base256})) return Text;
      if (Below(X12, Unit, {Ascii, C40, Text, Edifact, Base256})) return X12;
      if (Below(C40, Unit, {Ascii, Text, Edifact, Base256})) {
        if (Count[C40] < Count[X12]) return C40;
        if (Count[C40] == Count[X12]) {
          // An X12 terminator or separator before a character X12 cannot carry decides for X12.
          for (std::size_t Next = Index + 1; Next < Chars.size() && X12Char(Chars[Next]); ++Next) {
            if (Chars[Next] == '\r' || Chars[Next] == '*' || Chars[Next] == '>') return X12;
          }
          return C40;
        }
      }
    }
  }
}

int TripletCount(TChar Char, TScheme Scheme) {
  std::uint8_t Values[4];
  return Scheme == X12 ? 1 : TripletValues(Char, Scheme == Text, Values);
}

}  // namespace

TLookAheadResult LookAheadEncodation(const std::vector<TChar>& Chars, std::size_t Header) {
  std::size_t Codewords = Header;
  TScheme Scheme = Ascii;
  int Values = 0;          // C40/Text/X12 values since the last whole pair
  int EdifactValues = 0;   // EDIFACT values since the last whole triple
  std::size_t Base256Bytes = 0;
  // Where the last whole C40/Text/X12 pair or EDIFACT triple ended on a character's end: the
  // characters after it can go back to ASCII at the end of the data.
  std::size_t AlignedPosition = 0;
  // After such a return the characters up to the one X12 could not carry stay in ASCII.
  std::size_t AsciiUntil = 0;
  const auto EndBase256 = [&] { Codewords += 1 + Base256Bytes + (Base256Bytes > 249 ? 1 : 0); };
  std::size_t Position = 0;
  while (Position < Chars.size()) {
    const TChar Char = Chars[Position];
    const bool AtBoundary = (Scheme == C40 || Scheme == Text || Scheme == X12) ? Values == 0 : true;
    TScheme Next = Scheme;
    if (Scheme == Ascii && Position + 1 < Chars.size() && IsDigit(Char) && IsDigit(Chars[Position + 1])) {
      // (Digit pairs never need the look-ahead.)
      Codewords += 1;
      Position += 2;
      continue;
    }
    if (Scheme == X12 && !X12Char(Char) && !AtBoundary) {
      // X12 cannot carry the character and cannot leave mid-pair: the characters since the
      // last whole pair go back to ASCII behind the unlatch.
      Codewords += 1;
      Values = 0;
      Scheme = Ascii;
      AsciiUntil = Position + 1;
      Position = AlignedPosition;
      continue;
    }
    if (AtBoundary && Position >= AsciiUntil) Next = LookAhead(Chars, Position, Scheme);
    // A character the scheme cannot carry sends it back to ASCII.
    if ((Next == X12 && !X12Char(Char)) || (Next == Edifact && !EdifactChar(Char)) ||
        (Next == Base256 && Char == FNC1)) {
      Next = Ascii;
    }
    if (Next != Scheme && AtBoundary) {
      // Leave the current scheme for ASCII, then latch.
      if (Scheme == C40 || Scheme == Text || Scheme == X12) Codewords += 1;
      if (Scheme == Edifact) {
        Codewords += static_cast<std::size_t>((6 * (EdifactValues + 1) + 7) / 8);
        EdifactValues = 0;
      }
      if (Scheme == Base256) EndBase256();
      Scheme = Next;
      AlignedPosition = Position;
      if (Scheme == C40 || Scheme == Text || Scheme == X12 || Scheme == Edifact) Codewords += 1;
      if (Scheme == Base256) {
        Codewords += 1;  // the latch; the length when the field ends
        Base256Bytes = 0;
      }
    }
    switch (Scheme) {
      case Ascii:
        Codewords += IsExtended(Char) ? 2 : 1;
        break;
      case C40:
      case Text:
      case X12:
        Values += TripletCount(Char, Scheme);
        Codewords += static_cast<std::size_t>(Values / 3 * 2);
        Values %= 3;
        if (Values == 0) AlignedPosition = Position + 1;
        break;
      case Edifact:
        if (++EdifactValues == 4) {
          Codewords += 3;
          EdifactValues = 0;
          AlignedPosition = Position + 1;
        }
        break;
      case Base256:
        ++Base256Bytes;
        break;
      default:
        break;
    }
    ++Position;
  }
  if (Scheme == Base256) EndBase256();

  // The end of the data, in each square size from the smallest, by the same rules as the
  // library's: the unlatch only where the symbol has room for the scheme to go on.
  const auto AsciiTail = [&](std::size_t From) {
    std::size_t Cost = 0;
    for (std::size_t Index = From; Index < Chars.size();) {
      if (Index + 1 < Chars.size() && IsDigit(Chars[Index]) && IsDigit(Chars[Index + 1])) {
        Index += 2;
        Cost += 1;
      } else {
        Cost += IsExtended(Chars[Index]) ? 2 : 1;
        Index += 1;
      }
    }
    return Cost;
  };
  for (const TSymbolSize& Size : Sizes) {
    if (Size.Shape != TShape::Square) continue;
    const std::size_t Capacity = Size.DataCodewords;
    std::size_t Total = Codewords;
    switch (Scheme) {
      case C40:
      case Text:
      case X12:
        if (Values == 2 && Scheme != X12) {
          Total += 2;  // the pair filled with shift 1
          if (Capacity >= Total + 2) Total += 1;
        } else if (Values > 0) {
          // Back to the last pair that ended with a character, the rest in ASCII: without the
          // unlatch where it is the one codeword left.
          const std::size_t Tail = AsciiTail(AlignedPosition);
          Total = Codewords + Tail + (Capacity == Codewords + 1 && Tail == 1 ? 0 : 1);
        } else if (Capacity >= Total + 2) {
          Total += 1;
        }
        break;
      case Edifact:
        if (Capacity >= Total + 3) {
          Total += static_cast<std::size_t>((6 * (EdifactValues + 1) + 7) / 8);
        } else {
          Total += AsciiTail(AlignedPosition);  // read in ASCII, no unlatch
        }
        break;
      default:
        break;
    }
    if (Total <= Capacity) return {&Size, Total};
  }
  return {};
}
