// The module matrix of a QR Code: function patterns (ISO/IEC 18004:2015 6.3), the
// codewords placed two columns at a time (7.7), the eight data masks and their penalty
// (7.8), format and version information (7.9, 7.10).
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>

#include "EncoderQR.h"

namespace qr {
namespace {

using TFunctionMap = std::array<std::uint8_t, MaxSymbolSize * MaxSymbolSize>;

class TMatrix {
 public:
  TMatrix(int Size, std::uint8_t* Modules, TFunctionMap& Function)
      : Size(Size), Modules(Modules), Function(Function) {}
  void SetFunction(int Row, int Column, bool Dark) {
    const std::size_t At = Index(Row, Column);
    Modules[At] = Dark ? 1 : 0;
    Function[At] = 1;
  }
  bool IsFunction(int Row, int Column) const { return Function[Index(Row, Column)] != 0; }
  std::size_t Index(int Row, int Column) const {
    return static_cast<std::size_t>(Row) * static_cast<std::size_t>(Size) + static_cast<std::size_t>(Column);
  }
  const int Size;
  std::uint8_t* const Modules;
  TFunctionMap& Function;
};

// 6.3: a finder pattern with its separator, the light band on the symbol's side.
void DrawFinder(TMatrix& Matrix, int Top, int Left) {
  for (int Row = -1; Row <= 7; ++Row) {
    for (int Column = -1; Column <= 7; ++Column) {
      const int R = Top + Row, C = Left + Column;
      if (R < 0 || C < 0 || R >= Matrix.Size || C >= Matrix.Size) continue;
      const int Ring = std::max(std::abs(Row - 3), std::abs(Column - 3));
      Matrix.SetFunction(R, C, Ring != 2 && Ring != 4);
    }
  }
}

// 6.3 and Annex E: a 5 x 5 alignment pattern around its centre.
void DrawAlignment(TMatrix& Matrix, int CentreRow, int CentreColumn) {
  for (int Row = -2; Row <= 2; ++Row) {
    for (int Column = -2; Column <= 2; ++Column) {
      Matrix.SetFunction(CentreRow + Row, CentreColumn + Column,
                         std::max(std::abs(Row), std::abs(Column)) != 1);
    }
  }
}

// Where bit Bit (0 the least significant) of the format information stands, in the copy
// beside the top left finder (Copy 0) and in the one split between the other two (7.9).
struct TPosition {
  int Row;
  int Column;
};
TPosition FormatPosition(int Size, int Bit, int Copy) {
  if (Copy == 0) {
    if (Bit <= 5) return {Bit, 8};
    if (Bit == 6) return {7, 8};
    if (Bit == 7) return {8, 8};
    if (Bit == 8) return {8, 7};
    return {8, 14 - Bit};
  }
  if (Bit <= 7) return {8, Size - 1 - Bit};
  return {Size - 15 + Bit, 8};
}
constexpr int FormatBits = 15;

void DrawFunctionPatterns(TMatrix& Matrix, int Version) {
  const int Size = Matrix.Size;
  DrawFinder(Matrix, 0, 0);
  DrawFinder(Matrix, 0, Size - 7);
  DrawFinder(Matrix, Size - 7, 0);
  // 6.3: the timing patterns, dark on even coordinates.
  for (int At = 8; At < Size - 8; ++At) {
    Matrix.SetFunction(6, At, At % 2 == 0);
    Matrix.SetFunction(At, 6, At % 2 == 0);
  }
  const TAlignmentCentres& Centres = AlignmentCentres(Version);
  for (std::size_t Row = 0; Row < Centres.Count; ++Row) {
    for (std::size_t Column = 0; Column < Centres.Count; ++Column) {
      const bool OnFinder = (Row == 0 && Column == 0) || (Row == 0 && Column == Centres.Count - 1) ||
                            (Row == Centres.Count - 1 && Column == 0);
      if (!OnFinder) DrawAlignment(Matrix, Centres.Centres[Row], Centres.Centres[Column]);
    }
  }
  // The format information's places, light until the mask is known; the dark module
  // beside them (7.9).
  for (int Bit = 0; Bit < FormatBits; ++Bit) {
    for (int Copy = 0; Copy < 2; ++Copy) {
      const TPosition At = FormatPosition(Size, Bit, Copy);
      Matrix.SetFunction(At.Row, At.Column, false);
    }
  }
  Matrix.SetFunction(Size - 8, 8, true);
  // 7.10: version information in two 6 x 3 blocks, bit 0 nearest the top left.
  if (Version >= 7) {
    const std::uint32_t Bits = VersionInformation(Version);
    for (int Bit = 0; Bit < 18; ++Bit) {
      const bool Dark = (Bits >> Bit) & 1u;
      const int Across = Size - 11 + Bit % 3, Along = Bit / 3;
      Matrix.SetFunction(Along, Across, Dark);
      Matrix.SetFunction(Across, Along, Dark);
    }
  }
}

// 7.7: the codeword bits, most significant first, up and down two columns at a time from
// the bottom right, past the vertical timing pattern; the remainder bits stay light.
void PlaceCodewords(TMatrix& Matrix, const std::uint8_t* Sequence, std::size_t Codewords) {
  const int Size = Matrix.Size;
  const std::size_t Bits = Codewords * 8;
  std::size_t Bit = 0;
  for (int Right = Size - 1; Right >= 1; Right -= 2) {
    if (Right == 6) Right = 5;
    const bool Upward = ((Right + 1) & 2) == 0;
    for (int Step = 0; Step < Size; ++Step) {
      const int Row = Upward ? Size - 1 - Step : Step;
      for (int Column = Right; Column > Right - 2; --Column) {
        if (Matrix.IsFunction(Row, Column)) continue;
        if (Bit < Bits) {
          Matrix.Modules[Matrix.Index(Row, Column)] = (Sequence[Bit >> 3] >> (7 - (Bit & 7))) & 1u;
          ++Bit;
        }
      }
    }
  }
}

// ISO/IEC 18004:2015 7.8, Table 10: the data mask conditions, i the row, j the column.
constexpr bool MaskCondition(int Mask, int I, int J) {
  switch (Mask) {
    case 0: return (I + J) % 2 == 0;
    case 1: return I % 2 == 0;
    case 2: return J % 3 == 0;
    case 3: return (I + J) % 3 == 0;
    case 4: return (I / 2 + J / 3) % 2 == 0;
    case 5: return (I * J) % 2 + (I * J) % 3 == 0;
    case 6: return ((I * J) % 2 + (I * J) % 3) % 2 == 0;
    case 7: return ((I + J) % 2 + (I * J) % 3) % 2 == 0;
  }
  return false;
}

// The penalty is scored on lines of bits: module k of a row or column at bit k + Pad of
// three words, with Pad light bits before it and at least as many after, so that the
// finder-like patterns see the light beyond the edge (7.8.3).
constexpr int Pad = 4;
constexpr int MaxWords = 3;
static_assert(MaxSymbolSize + 2 * Pad <= 64 * MaxWords);
using TLine = std::array<std::uint64_t, MaxWords>;

constexpr void SetBit(TLine& Line, int Bit) {
  Line[static_cast<std::size_t>(Bit / 64)] |= std::uint64_t{1} << (Bit % 64);
}

// Every condition repeats after 12 rows (and columns): i mod 2, i mod 3 and i / 2 mod 2.
constexpr int MaskPeriod = 12;
struct TMaskLines {
  // Lines[Mask][i mod 12]: the modules of row i that the mask inverts; the same serves as
  // column j's, the condition read with i and j swapped, in Columns.
  std::array<std::array<TLine, MaskPeriod>, MaskCount> Rows{};
  std::array<std::array<TLine, MaskPeriod>, MaskCount> Columns{};
};
constexpr TMaskLines MakeMaskLines() {
  TMaskLines Lines;
  for (int Mask = 0; Mask < MaskCount; ++Mask) {
    for (int Phase = 0; Phase < MaskPeriod; ++Phase) {
      for (int Other = 0; Other + Pad < 64 * MaxWords; ++Other) {
        if (MaskCondition(Mask, Phase, Other)) {
          SetBit(Lines.Rows[static_cast<std::size_t>(Mask)][static_cast<std::size_t>(Phase)], Other + Pad);
        }
        if (MaskCondition(Mask, Other, Phase)) {
          SetBit(Lines.Columns[static_cast<std::size_t>(Mask)][static_cast<std::size_t>(Phase)], Other + Pad);
        }
      }
    }
  }
  return Lines;
}
constexpr TMaskLines MaskLines = MakeMaskLines();

// Bit p of the result is bit p + Shift of Line (Down), or bit p - Shift (Up).
template <int W>
inline TLine Down(const TLine& Line, int Shift) {
  TLine Out{};
  for (int Word = 0; Word < W; ++Word) {
    Out[Word] = Line[Word] >> Shift;
    if (Word + 1 < W) Out[Word] |= Line[Word + 1] << (64 - Shift);
  }
  return Out;
}
template <int W>
inline TLine Up(const TLine& Line, int Shift) {
  TLine Out{};
  for (int Word = 0; Word < W; ++Word) {
    Out[Word] = Line[Word] << Shift;
    if (Word > 0) Out[Word] |= Line[Word - 1] >> (64 - Shift);
  }
  return Out;
}
// The set bits of a word, without the library call that a build for the baseline x86-64
// (no POPCNT instruction) makes of the builtin.
constexpr int CountBits(std::uint64_t Word) {
  Word = Word - ((Word >> 1) & 0x5555555555555555ULL);
  Word = (Word & 0x3333333333333333ULL) + ((Word >> 2) & 0x3333333333333333ULL);
  Word = (Word + (Word >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((Word * 0x0101010101010101ULL) >> 56);
}
static_assert(CountBits(0) == 0 && CountBits(~std::uint64_t{0}) == 64 && CountBits(0x8000000000000101ULL) == 3);

template <int W>
inline int Count(const TLine& Line) {
  int Total = 0;
  for (int Word = 0; Word < W; ++Word) Total += CountBits(Line[Word]);
  return Total;
}

// 7.8.3, Table 11: the penalty weights.
constexpr int N1 = 3, N2 = 3, N3 = 40, N4 = 10;

// Runs of five or more modules of one colour in the line: N1 + (length - 5) each. Start
// has a bit where five modules from it are all of the colour; each such run has
// length - 4 of them, and one where it starts.
template <int W>
int RunPenalty(const TLine& Colour) {
  TLine Start{};
  const TLine S1 = Down<W>(Colour, 1), S2 = Down<W>(Colour, 2), S3 = Down<W>(Colour, 3),
              S4 = Down<W>(Colour, 4);
  for (int Word = 0; Word < W; ++Word) Start[Word] = Colour[Word] & S1[Word] & S2[Word] & S3[Word] & S4[Word];
  const TLine Before = Up<W>(Start, 1);
  TLine First{};
  for (int Word = 0; Word < W; ++Word) First[Word] = Start[Word] & ~Before[Word];
  return Count<W>(Start) + (N1 - 1) * Count<W>(First);
}

// Dark, light, dark, dark, dark, light, dark (1:1:3:1:1) with four light modules before
// or after it, the area beyond the edge light: N3 each.
template <int W>
int FinderLikePenalty(const TLine& Dark) {
  TLine Light{};
  for (int Word = 0; Word < W; ++Word) Light[Word] = ~Dark[Word];
  const TLine D2 = Down<W>(Dark, 2), D3 = Down<W>(Dark, 3), D4 = Down<W>(Dark, 4), D6 = Down<W>(Dark, 6);
  const TLine L1 = Down<W>(Light, 1), L5 = Down<W>(Light, 5);
  const TLine B1 = Up<W>(Light, 1), B2 = Up<W>(Light, 2), B3 = Up<W>(Light, 3), B4 = Up<W>(Light, 4);
  const TLine A7 = Down<W>(Light, 7), A8 = Down<W>(Light, 8), A9 = Down<W>(Light, 9),
              A10 = Down<W>(Light, 10);
  int Total = 0;
  for (int Word = 0; Word < W; ++Word) {
    const std::uint64_t Pattern = Dark[Word] & L1[Word] & D2[Word] & D3[Word] & D4[Word] & L5[Word] & D6[Word];
    const std::uint64_t Before = B1[Word] & B2[Word] & B3[Word] & B4[Word];
    const std::uint64_t After = A7[Word] & A8[Word] & A9[Word] & A10[Word];
    Total += CountBits(Pattern & (Before | After));
  }
  return N3 * Total;
}

template <int W>
int LinePenalty(const TLine& Dark, const TLine& Inside) {
  TLine Light{};
  for (int Word = 0; Word < W; ++Word) Light[Word] = ~Dark[Word] & Inside[Word];
  return RunPenalty<W>(Dark) + RunPenalty<W>(Light) + FinderLikePenalty<W>(Dark);
}

// The matrix before masking as lines, and what the masks may change.
// Left uninitialised: only the lines of the symbol's size are cleared or written.
struct TLines {
  std::array<TLine, MaxSymbolSize> Rows;
  std::array<TLine, MaxSymbolSize> Columns;
};

struct TScoring {
  TLines Base;   // the modules as placed, format information light
  TLines Data;   // the modules a mask inverts
  TLine Inside{};
  std::array<TPosition, 2 * FormatBits> FormatPlaces{};
};

template <int W>
int MaskPenalty(const TScoring& Scoring, int Size, int Mask, TLevel Level, TLines& Work) {
  const auto& RowMask = MaskLines.Rows[static_cast<std::size_t>(Mask)];
  const auto& ColumnMask = MaskLines.Columns[static_cast<std::size_t>(Mask)];
  for (int Index = 0; Index < Size; ++Index) {
    const auto At = static_cast<std::size_t>(Index);
    const auto Phase = static_cast<std::size_t>(Index % MaskPeriod);
    for (int Word = 0; Word < W; ++Word) {
      Work.Rows[At][Word] = Scoring.Base.Rows[At][Word] ^ (RowMask[Phase][Word] & Scoring.Data.Rows[At][Word]);
      Work.Columns[At][Word] =
          Scoring.Base.Columns[At][Word] ^ (ColumnMask[Phase][Word] & Scoring.Data.Columns[At][Word]);
    }
  }
  const std::uint32_t Format = FormatInformation(Level, Mask);
  for (int Place = 0; Place < 2 * FormatBits; ++Place) {
    if (!((Format >> (Place % FormatBits)) & 1u)) continue;
    const TPosition& At = Scoring.FormatPlaces[static_cast<std::size_t>(Place)];
    SetBit(Work.Rows[static_cast<std::size_t>(At.Row)], At.Column + Pad);
    SetBit(Work.Columns[static_cast<std::size_t>(At.Column)], At.Row + Pad);
  }
  int Penalty = 0;
  int DarkModules = 0;
  for (int Index = 0; Index < Size; ++Index) {
    const TLine& Row = Work.Rows[static_cast<std::size_t>(Index)];
    Penalty += LinePenalty<W>(Row, Scoring.Inside) + LinePenalty<W>(Work.Columns[static_cast<std::size_t>(Index)], Scoring.Inside);
    DarkModules += Count<W>(Row);
  }
  // 2 x 2 blocks of one colour: N2 each, overlapping ones counted apart.
  int Blocks = 0;
  for (int Index = 0; Index + 1 < Size; ++Index) {
    const TLine& Upper = Work.Rows[static_cast<std::size_t>(Index)];
    const TLine& Lower = Work.Rows[static_cast<std::size_t>(Index + 1)];
    TLine Dark{}, Light{};
    for (int Word = 0; Word < W; ++Word) {
      Dark[Word] = Upper[Word] & Lower[Word];
      Light[Word] = ~Upper[Word] & ~Lower[Word] & Scoring.Inside[Word];
    }
    const TLine NextDark = Down<W>(Dark, 1), NextLight = Down<W>(Light, 1);
    for (int Word = 0; Word < W; ++Word) {
      Blocks += CountBits(Dark[Word] & NextDark[Word]) + CountBits(Light[Word] & NextLight[Word]);
    }
  }
  Penalty += N2 * Blocks;
  // The dark share: N4 for every full 5 % it lies away from 50 %.
  const int Total = Size * Size;
  const int Deviation = std::abs(20 * DarkModules - 10 * Total) / Total;
  return Penalty + N4 * Deviation;
}

template <int W>
int LowestPenaltyMask(const TScoring& Scoring, int Size, TLevel Level) {
  TLines Work;
  int Best = 0;
  int BestPenalty = 0;
  for (int Mask = 0; Mask < MaskCount; ++Mask) {
    const int Penalty = MaskPenalty<W>(Scoring, Size, Mask, Level, Work);
    if (Mask == 0 || Penalty < BestPenalty) {
      Best = Mask;
      BestPenalty = Penalty;
    }
  }
  return Best;
}

int ChooseMask(const TMatrix& Matrix, TLevel Level) {
  const int Size = Matrix.Size;
  TScoring Scoring;
  for (int Index = 0; Index < Size; ++Index) {
    const auto At = static_cast<std::size_t>(Index);
    Scoring.Base.Rows[At] = Scoring.Base.Columns[At] = Scoring.Data.Rows[At] = Scoring.Data.Columns[At] = TLine{};
  }
  // Without branches: a data module is dark or light at random.
  for (int Row = 0; Row < Size; ++Row) {
    TLine& BaseRow = Scoring.Base.Rows[static_cast<std::size_t>(Row)];
    TLine& DataRow = Scoring.Data.Rows[static_cast<std::size_t>(Row)];
    const auto RowWord = static_cast<std::size_t>((Row + Pad) / 64);
    const std::uint64_t RowBit = std::uint64_t{1} << ((Row + Pad) % 64);
    const std::uint8_t* Modules = Matrix.Modules + Matrix.Index(Row, 0);
    const std::uint8_t* Function = Matrix.Function.data() + Matrix.Index(Row, 0);
    for (int Column = 0; Column < Size; ++Column) {
      const std::uint64_t Dark = Modules[Column];
      const std::uint64_t Data = Function[Column] ^ 1u;
      const auto ColumnWord = static_cast<std::size_t>((Column + Pad) / 64);
      const int ColumnShift = (Column + Pad) % 64;
      BaseRow[ColumnWord] |= Dark << ColumnShift;
      DataRow[ColumnWord] |= Data << ColumnShift;
      Scoring.Base.Columns[static_cast<std::size_t>(Column)][RowWord] |= RowBit & (0 - Dark);
      Scoring.Data.Columns[static_cast<std::size_t>(Column)][RowWord] |= RowBit & (0 - Data);
    }
  }
  for (int Index = 0; Index < Size; ++Index) SetBit(Scoring.Inside, Index + Pad);
  for (int Copy = 0; Copy < 2; ++Copy) {
    for (int Bit = 0; Bit < FormatBits; ++Bit) {
      Scoring.FormatPlaces[static_cast<std::size_t>(Copy * FormatBits + Bit)] = FormatPosition(Size, Bit, Copy);
    }
  }
  const int Words = (Size + 2 * Pad + 63) / 64;
  if (Words == 1) return LowestPenaltyMask<1>(Scoring, Size, Level);
  if (Words == 2) return LowestPenaltyMask<2>(Scoring, Size, Level);
  return LowestPenaltyMask<3>(Scoring, Size, Level);
}

void ApplyMask(TMatrix& Matrix, int Mask, TLevel Level) {
  const int Size = Matrix.Size;
  for (int Row = 0; Row < Size; ++Row) {
    const TLine& Inverted = MaskLines.Rows[static_cast<std::size_t>(Mask)][static_cast<std::size_t>(Row % MaskPeriod)];
    for (int Column = 0; Column < Size; ++Column) {
      const std::size_t At = Matrix.Index(Row, Column);
      const int Bit = Column + Pad;
      const auto Condition = static_cast<std::uint8_t>((Inverted[static_cast<std::size_t>(Bit / 64)] >> (Bit % 64)) & 1u);
      Matrix.Modules[At] ^= static_cast<std::uint8_t>(Condition & (Matrix.Function[At] ^ 1u));
    }
  }
  const std::uint32_t Format = FormatInformation(Level, Mask);
  for (int Copy = 0; Copy < 2; ++Copy) {
    for (int Bit = 0; Bit < FormatBits; ++Bit) {
      const TPosition At = FormatPosition(Size, Bit, Copy);
      Matrix.Modules[Matrix.Index(At.Row, At.Column)] = (Format >> Bit) & 1u;
    }
  }
}

}  // namespace

int BuildMatrix(int Version, TLevel Level, int Mask, const std::uint8_t* Sequence,
                std::uint8_t* Modules) {
  TFunctionMap Function;
  const int Size = SymbolSize(Version);
  std::fill_n(Function.begin(), static_cast<std::size_t>(Size) * static_cast<std::size_t>(Size), std::uint8_t{0});
  TMatrix Matrix(Size, Modules, Function);
  DrawFunctionPatterns(Matrix, Version);
  PlaceCodewords(Matrix, Sequence, static_cast<std::size_t>(BlockStructure(Version, Level).TotalCodewords));
  if (Mask < 0) Mask = ChooseMask(Matrix, Level);
  ApplyMask(Matrix, Mask, Level);
  return Mask;
}

}  // namespace qr
