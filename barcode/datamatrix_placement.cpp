// Data Matrix module placement (ISO/IEC 16022:2006 Annex F): codewords go into the mapping
// matrix as "utah" shapes of eight modules along diagonals, with four special corner shapes
// where the diagonals meet the edges; then the mapping matrix is split into data regions
// framed by the finder (solid left and bottom) and timing (alternating top and right)
// patterns.
#include <algorithm>
#include <cstdint>

#include "DataMatrix.h"

namespace datamatrix {
namespace {

// Visits every module of the mapping matrix that carries a codeword bit: Visit(Index, Codeword,
// Bit) with Index row * Columns + column and Bit 7 the codeword's most significant. Occupied
// holds Rows * Columns entries, cleared here. Returns whether the fixed corner pattern is
// needed (the bottom-right module carries no codeword).
template <typename TVisit>
bool WalkPlacement(int Rows, int Columns, std::uint8_t* Occupied, TVisit&& Visit) {
  std::fill_n(Occupied, Rows * Columns, std::uint8_t{0});
  const auto Module = [&](int Row, int Column, int Codeword, int Bit) {
    // Wrapping past an edge, as Annex F gives it.
    if (Row < 0) {
      Row += Rows;
      Column += 4 - ((Rows + 4) % 8);
    }
    if (Column < 0) {
      Column += Columns;
      Row += 4 - ((Columns + 4) % 8);
    }
    // The mapping matrices 24 rows high of the rectangular extension (26 x 40, 26 x 48,
    // 26 x 64) wrap a column's shape past the bottom as well; readers take it from the top.
    if (Row >= Rows) Row -= Rows;
    const int Index = Row * Columns + Column;
    Occupied[Index] = 1;
    Visit(Index, Codeword, 7 - Bit);
  };
  // Bits 0..7 here count from the codeword's most significant bit.
  const auto Utah = [&](int Row, int Column, int Codeword) {
    Module(Row - 2, Column - 2, Codeword, 0);
    Module(Row - 2, Column - 1, Codeword, 1);
    Module(Row - 1, Column - 2, Codeword, 2);
    Module(Row - 1, Column - 1, Codeword, 3);
    Module(Row - 1, Column, Codeword, 4);
    Module(Row, Column - 2, Codeword, 5);
    Module(Row, Column - 1, Codeword, 6);
    Module(Row, Column, Codeword, 7);
  };
  struct TCorner {
    std::int8_t Row[8];
    std::int8_t Column[8];
  };
  // The four corner shapes, rows and columns counted back from the far edge when negative.
  static constexpr TCorner Corners[4] = {
      {{-1, -1, -1, 0, 0, 1, 2, 3}, {0, 1, 2, -2, -1, -1, -1, -1}},
      {{-3, -2, -1, 0, 0, 0, 0, 1}, {0, 0, 0, -4, -3, -2, -1, -1}},
      {{-3, -2, -1, 0, 0, 1, 2, 3}, {0, 0, 0, -2, -1, -1, -1, -1}},
      {{-1, -1, 0, 0, 0, 1, 1, 1}, {0, -1, -3, -2, -1, -3, -2, -1}},
  };
  const auto Corner = [&](const TCorner& Shape, int Codeword) {
    for (int Bit = 0; Bit < 8; ++Bit) {
      const int Row = Shape.Row[Bit] < 0 ? Rows + Shape.Row[Bit] : Shape.Row[Bit];
      const int Column = Shape.Column[Bit] < 0 ? Columns + Shape.Column[Bit] : Shape.Column[Bit];
      Module(Row, Column, Codeword, Bit);
    }
  };

  int Codeword = 0;
  int Row = 4;
  int Column = 0;
  do {
    if (Row == Rows && Column == 0) Corner(Corners[0], Codeword++);
    if (Row == Rows - 2 && Column == 0 && Columns % 4 != 0) Corner(Corners[1], Codeword++);
    if (Row == Rows - 2 && Column == 0 && Columns % 8 == 4) Corner(Corners[2], Codeword++);
    if (Row == Rows + 4 && Column == 2 && Columns % 8 == 0) Corner(Corners[3], Codeword++);
    // Up and to the right.
    do {
      if (Row < Rows && Column >= 0 && Occupied[Row * Columns + Column] == 0) {
        Utah(Row, Column, Codeword++);
      }
      Row -= 2;
      Column += 2;
    } while (Row >= 0 && Column < Columns);
    Row += 1;
    Column += 3;
    // Down and to the left.
    do {
      if (Row >= 0 && Column < Columns && Occupied[Row * Columns + Column] == 0) {
        Utah(Row, Column, Codeword++);
      }
      Row += 2;
      Column -= 2;
    } while (Row < Rows && Column >= 0);
    Row += 3;
    Column += 1;
  } while (Row < Rows || Column < Columns);
  return Occupied[Rows * Columns - 1] == 0;
}

// The placement's scratch: the occupancy of the largest mapping matrix, and the matrix.
struct TPlacementScratch {
  std::array<std::uint8_t, MaxMappingSide * MaxMappingSide> Occupied;
  std::array<std::uint8_t, MaxMappingSide * MaxMappingSide> Mapping;
};
thread_local TPlacementScratch Scratch;

// Symbol row or column of a mapping row or column: each region adds a border line on both
// sides.
constexpr int SymbolLine(int Mapping, int RegionSize) {
  return Mapping / RegionSize * (RegionSize + 2) + 1 + Mapping % RegionSize;
}

}  // namespace

void PlaceSymbol(const TSymbolSize& Size, const std::uint8_t* Codewords, std::uint8_t* Modules) {
  const int Rows = Size.MappingRows();
  const int Columns = Size.MappingColumns();
  std::uint8_t* Mapping = Scratch.Mapping.data();
  const bool FixedCorner = WalkPlacement(Rows, Columns, Scratch.Occupied.data(),
                                         [&](int Index, int Codeword, int Bit) {
                                           Mapping[Index] = (Codewords[Codeword] >> Bit) & 1;
                                         });
  if (FixedCorner) {
    // Annex F: the four unused modules, dark at the corner and diagonally in from it.
    Mapping[Rows * Columns - 1] = 1;
    Mapping[Rows * Columns - 2] = 0;
    Mapping[(Rows - 1) * Columns - 1] = 0;
    Mapping[(Rows - 1) * Columns - 2] = 1;
  }

  const int SymbolColumns = Size.Columns;
  const int SymbolRows = Size.Rows;
  const int RegionHeight = Size.RegionRows + 2;
  const int RegionWidth = Size.RegionColumns + 2;
  for (int Row = 0; Row < SymbolRows; ++Row) {
    std::uint8_t* Line = Modules + Row * SymbolColumns;
    const int InRegion = Row % RegionHeight;
    if (InRegion == RegionHeight - 1) {
      std::fill_n(Line, SymbolColumns, std::uint8_t{1});  // the solid bottom of a region
      continue;
    }
    if (InRegion == 0) {
      for (int Column = 0; Column < SymbolColumns; ++Column) {
        Line[Column] = (Column % 2 == 0) ? 1 : 0;  // the timing top
      }
      continue;
    }
    const std::uint8_t* Source = Mapping + (Row / RegionHeight * Size.RegionRows + InRegion - 1) * Columns;
    for (int Region = 0; Region < Size.RegionsAcross; ++Region) {
      std::uint8_t* Out = Line + Region * RegionWidth;
      Out[0] = 1;  // the solid left side
      std::copy_n(Source + Region * Size.RegionColumns, Size.RegionColumns, Out + 1);
      Out[RegionWidth - 1] = (InRegion % 2 == 1) ? 1 : 0;  // the timing right side
    }
  }
}

void ReadCodewords(const TSymbolSize& Size, const std::uint8_t* Modules, std::uint8_t* Codewords) {
  const int Rows = Size.MappingRows();
  const int Columns = Size.MappingColumns();
  std::fill_n(Codewords, Size.DataCodewords + Size.ErrorCodewords, std::uint8_t{0});
  WalkPlacement(Rows, Columns, Scratch.Occupied.data(), [&](int Index, int Codeword, int Bit) {
    const int Row = SymbolLine(Index / Columns, Size.RegionRows);
    const int Column = SymbolLine(Index % Columns, Size.RegionColumns);
    if (Modules[Row * Size.Columns + Column] != 0) {
      Codewords[Codeword] = static_cast<std::uint8_t>(Codewords[Codeword] | (1 << Bit));
    }
  });
}

}  // namespace datamatrix
