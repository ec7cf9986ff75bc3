// The data bit stream of a QR Code: the shortest segmentation into numeric, alphanumeric
// and byte mode (ISO/IEC 18004:2015 7.4), then the segments, terminator and pad codewords
// (7.4).
#include <array>
#include <cstdint>
#include <limits>

#include "EncoderQR.h"

namespace qr {
namespace {

// ISO/IEC 18004:2015 7.4, Table 5: the values of the 45 alphanumeric characters;
// 0xFF for the bytes it has none for.
constexpr std::uint8_t NotAlphanumeric = 0xFF;
constexpr std::array<std::uint8_t, 256> MakeAlphanumericValues() {
  std::array<std::uint8_t, 256> Values{};
  for (auto& Value : Values) Value = NotAlphanumeric;
  constexpr std::string_view Characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
  for (std::size_t Index = 0; Index < Characters.size(); ++Index) {
    Values[static_cast<unsigned char>(Characters[Index])] = static_cast<std::uint8_t>(Index);
  }
  return Values;
}
constexpr std::array<std::uint8_t, 256> AlphanumericValues = MakeAlphanumericValues();
constexpr std::uint8_t PercentValue = 38;
static_assert(AlphanumericValues['%'] == PercentValue && AlphanumericValues[':'] == 44);

// ISO/IEC 18004:2015 Table 2: the mode indicators, four bits each.
constexpr std::uint32_t NumericIndicator = 0b0001;
constexpr std::uint32_t AlphanumericIndicator = 0b0010;
constexpr std::uint32_t ByteIndicator = 0b0100;
constexpr std::uint32_t EciIndicator = 0b0111;
constexpr std::uint32_t Fnc1FirstIndicator = 0b0101;
constexpr int IndicatorBits = 4;
// 7.4: an ECI designator below 128 is one codeword; 26 is UTF-8.
constexpr std::uint32_t Utf8Designator = 26;
constexpr int DesignatorBits = 8;
// 7.4: the pad codewords, alternately.
constexpr std::array<std::uint8_t, 2> PadCodewords = {0xEC, 0x11};

constexpr bool IsDigit(std::uint8_t Unit) { return Unit >= '0' && Unit <= '9'; }

// Alphanumeric characters a unit takes: GS1's FNC1 is "%", a "%" of the data "%%".
int AlphanumericChars(const TInput& Input, std::uint8_t Unit) {
  if (Input.GS1 && Unit == GS1Separator) return 1;
  if (AlphanumericValues[Unit] == NotAlphanumeric) return 0;
  return Input.GS1 && Unit == '%' ? 2 : 1;
}

int PrefixBits(const TInput& Input) {
  return (Input.Utf8Eci ? IndicatorBits + DesignatorBits : 0) + (Input.GS1 ? IndicatorBits : 0);
}

// Bits of the data of Count characters (not the indicator and count).
std::size_t DataBits(TMode Mode, std::size_t Count) {
  switch (Mode) {
    case TMode::Numeric:
      return 10 * (Count / 3) + (Count % 3 == 0 ? 0 : Count % 3 == 1 ? 4 : 7);
    case TMode::Alphanumeric:
      return 11 * (Count / 2) + 6 * (Count % 2);
    case TMode::Byte:
      return 8 * Count;
  }
  return 0;
}

std::size_t CharsOf(const TInput& Input, TMode Mode, std::uint8_t Unit) {
  return Mode == TMode::Alphanumeric ? static_cast<std::size_t>(AlphanumericChars(Input, Unit)) : 1;
}

// Calls Visit(Mode, First, End, Chars) for each segment: the runs of one mode, cut where
// the count field would overflow.
template <typename TVisit>
void ForEachSegment(const TInput& Input, int Version, const TMode* Modes, TVisit&& Visit) {
  std::size_t First = 0;
  while (First < Input.Count) {
    const TMode Mode = Modes[First];
    const std::size_t Limit = (std::size_t{1} << CountFieldBits(Mode, Version)) - 1;
    std::size_t End = First;
    std::size_t Chars = 0;
    while (End < Input.Count && Modes[End] == Mode) {
      const std::size_t More = CharsOf(Input, Mode, Input.Units[End]);
      if (Chars + More > Limit) break;
      Chars += More;
      ++End;
    }
    Visit(Mode, First, End, Chars);
    First = End;
  }
}

// Bits written most significant first into zeroed codewords.
class TBitWriter {
 public:
  explicit TBitWriter(std::uint8_t* Codewords) : Codewords(Codewords) {}
  void Put(std::uint32_t Value, int Count) {
    for (int Bit = Count - 1; Bit >= 0; --Bit, ++Position) {
      if ((Value >> Bit) & 1u) Codewords[Position >> 3] |= static_cast<std::uint8_t>(0x80u >> (Position & 7));
    }
  }
  std::size_t Bits() const { return Position; }

 private:
  std::uint8_t* Codewords;
  std::size_t Position = 0;
};

constexpr std::uint32_t IndicatorOf(TMode Mode) {
  return Mode == TMode::Numeric ? NumericIndicator
         : Mode == TMode::Alphanumeric ? AlphanumericIndicator
                                       : ByteIndicator;
}

void WriteSegment(const TInput& Input, int Version, TMode Mode, std::size_t First, std::size_t End,
                  std::size_t Chars, TBitWriter& Writer) {
  Writer.Put(IndicatorOf(Mode), IndicatorBits);
  Writer.Put(static_cast<std::uint32_t>(Chars), CountFieldBits(Mode, Version));
  const std::uint8_t* Units = Input.Units;
  switch (Mode) {
    case TMode::Numeric: {
      std::size_t At = First;
      for (; At + 3 <= End; At += 3) {
        Writer.Put(static_cast<std::uint32_t>((Units[At] - '0') * 100 + (Units[At + 1] - '0') * 10 +
                                              (Units[At + 2] - '0')),
                   10);
      }
      if (End - At == 2) Writer.Put(static_cast<std::uint32_t>((Units[At] - '0') * 10 + (Units[At + 1] - '0')), 7);
      if (End - At == 1) Writer.Put(static_cast<std::uint32_t>(Units[At] - '0'), 4);
      break;
    }
    case TMode::Alphanumeric: {
      // Characters in pairs, a "%%" of GS1 data two of them.
      std::uint32_t Pending = 0;
      bool HasPending = false;
      const auto Add = [&](std::uint32_t Value) {
        if (HasPending) {
          Writer.Put(Pending * 45 + Value, 11);
          HasPending = false;
        } else {
          Pending = Value;
          HasPending = true;
        }
      };
      for (std::size_t At = First; At < End; ++At) {
        const std::uint8_t Unit = Units[At];
        if (Input.GS1 && Unit == GS1Separator) {
          Add(PercentValue);
        } else {
          Add(AlphanumericValues[Unit]);
          if (Input.GS1 && Unit == '%') Add(PercentValue);
        }
      }
      if (HasPending) Writer.Put(Pending, 6);
      break;
    }
    case TMode::Byte:
      for (std::size_t At = First; At < End; ++At) Writer.Put(Units[At], 8);
      break;
  }
}

}  // namespace

std::size_t ShortestSegmentation(const TInput& Input, int Version, TMode* Modes) {
  // Costs in sixths of a bit, so that a numeric character (10/3 bits) and an alphanumeric
  // one (11/2) are whole; a segment's cost is rounded up to whole bits where it ends.
  constexpr std::uint32_t Unreachable = std::numeric_limits<std::uint32_t>::max() / 4;
  constexpr std::uint32_t NumericCost = 20, AlphanumericCost = 33, ByteCost = 48;
  const auto Whole = [](std::uint32_t Sixths) { return (Sixths + 5) / 6 * 6; };
  std::array<std::uint32_t, 3> Head{};
  for (int Mode = 0; Mode < 3; ++Mode) {
    Head[static_cast<std::size_t>(Mode)] =
        static_cast<std::uint32_t>(IndicatorBits + CountFieldBits(static_cast<TMode>(Mode), Version)) * 6;
  }
  // The mode of unit i - 1 on the cheapest way to unit i in each mode.
  std::array<std::uint8_t, MaxDataUnits * 3> From;
  std::array<std::uint32_t, 3> Cost = {0, 0, 0};
  const std::size_t Count = Input.Count < MaxDataUnits ? Input.Count : MaxDataUnits;
  for (std::size_t At = 0; At < Count; ++At) {
    const std::uint8_t Unit = Input.Units[At];
    const int Alpha = AlphanumericChars(Input, Unit);
    const std::array<std::uint32_t, 3> Char = {
        IsDigit(Unit) ? NumericCost : Unreachable,
        Alpha > 0 ? AlphanumericCost * static_cast<std::uint32_t>(Alpha) : Unreachable, ByteCost};
    std::array<std::uint32_t, 3> Next{};
    for (std::size_t Mode = 0; Mode < 3; ++Mode) {
      Next[Mode] = Unreachable;
      From[At * 3 + Mode] = static_cast<std::uint8_t>(Mode);
      if (Char[Mode] >= Unreachable) continue;
      if (At == 0) {
        Next[Mode] = Head[Mode] + Char[Mode];
        continue;
      }
      // Staying in the mode is looked at first, so that a tie keeps the segment whole.
      std::uint32_t Best = Cost[Mode];
      for (std::size_t Previous = 0; Previous < 3; ++Previous) {
        if (Previous == Mode || Cost[Previous] >= Unreachable) continue;
        const std::uint32_t Switched = Whole(Cost[Previous]) + Head[Mode];
        if (Switched < Best) {
          Best = Switched;
          From[At * 3 + Mode] = static_cast<std::uint8_t>(Previous);
        }
      }
      if (Best < Unreachable) Next[Mode] = Best + Char[Mode];
    }
    Cost = Next;
  }
  if (Count == 0) return static_cast<std::size_t>(PrefixBits(Input));
  std::size_t Mode = 0;
  for (std::size_t Other = 1; Other < 3; ++Other) {
    if (Whole(Cost[Other]) < Whole(Cost[Mode])) Mode = Other;
  }
  const std::uint32_t Best = Whole(Cost[Mode]);
  for (std::size_t At = Count; At-- > 0;) {
    Modes[At] = static_cast<TMode>(Mode);
    Mode = From[At * 3 + Mode];
  }
  return Best / 6 + static_cast<std::size_t>(PrefixBits(Input));
}

std::size_t SegmentedBits(const TInput& Input, int Version, const TMode* Modes) {
  std::size_t Bits = static_cast<std::size_t>(PrefixBits(Input));
  ForEachSegment(Input, Version, Modes, [&](TMode Mode, std::size_t, std::size_t, std::size_t Chars) {
    Bits += static_cast<std::size_t>(IndicatorBits + CountFieldBits(Mode, Version)) + DataBits(Mode, Chars);
  });
  return Bits;
}

void WriteDataCodewords(const TInput& Input, int Version, const TMode* Modes, int DataCodewords,
                        std::uint8_t* Codewords) {
  const auto Count = static_cast<std::size_t>(DataCodewords);
  for (std::size_t Index = 0; Index < Count; ++Index) Codewords[Index] = 0;
  TBitWriter Writer(Codewords);
  if (Input.Utf8Eci) {
    Writer.Put(EciIndicator, IndicatorBits);
    Writer.Put(Utf8Designator, DesignatorBits);
  }
  if (Input.GS1) Writer.Put(Fnc1FirstIndicator, IndicatorBits);
  ForEachSegment(Input, Version, Modes,
                 [&](TMode Mode, std::size_t First, std::size_t End, std::size_t Chars) {
                   WriteSegment(Input, Version, Mode, First, End, Chars, Writer);
                 });
  // The terminator is four light bits, or as many as there is room for; the bits are zero
  // already, so moving on past them writes it, and the zero bits up to the codeword's end.
  const std::size_t Capacity = Count * 8;
  const std::size_t Used = (Writer.Bits() + 4 < Capacity ? Writer.Bits() + 4 : Capacity);
  for (std::size_t Index = (Used + 7) / 8, Pad = 0; Index < Count; ++Index, ++Pad) {
    Codewords[Index] = PadCodewords[Pad % 2];
  }
}

}  // namespace qr
