// Matrix symbols: square modules in rows, each dark run of a row one filled rectangle. The
// drawing is exactly the modules, no light of its own and no text; the quiet zone on its
// four sides is output's to add (Measure.h).
#include <algorithm>
#include <cstddef>
#include <utility>

#include "BarLL.h"
#include "Geometry.h"

namespace {

// Edges of Count modules of Exact units each: whole units each (Whole), or each edge at
// the exact position rounded.
void PlaceEdges(std::int32_t* Edges, std::int32_t Count, std::int32_t Origin, std::int32_t Whole,
                long double Exact, bool Zoom) {
  for (std::int32_t Index = 0; Index <= Count; ++Index) {
    Edges[Index] = Origin + (Zoom ? geometry::Round(Index * Exact) : Index * Whole);
  }
}

}  // namespace

void geometry::DrawMatrix(TLLBarcode& Barcode, TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                          TSize& Size, const TUnitsPerMillimetre& Units,
                          TMeasuredDrawing* Measured) {
  const TBarcodeParams& Params = Barcode.Params;
  const TSymbolLayout& Layout = *Barcode.Layout;
  const long double mm = Barcode.ModuleWidthMM();
  const std::int32_t Columns = Barcode.ModuleCount;
  const std::int32_t Rows = Barcode.RowCount;
  const long double ExactX = mm * Units.X;
  const std::int32_t M = std::max(Round(ExactX), 1);
  // Rows of whole units follow the module's width in units, corrected for devices whose
  // units are not square, as a linear symbol's bar height does.
  const long double RowModules = Layout.Matrix->RowHeightModules;
  const long double ExactY = RowModules * mm * Units.Y;
  const std::int32_t RowUnits = std::max(Round(RowModules * mm * Units.Y * M / ExactX), 1);

  TModuleEdges ColumnEdges{};
  // The encoders make at most 177 x 177 modules; a row or column count beyond the edges
  // this drawing keeps is no symbol.
  if (Columns < 0 || Rows < 0 || static_cast<std::size_t>(Columns) >= ColumnEdges.size() ||
      static_cast<std::size_t>(Rows) >= ColumnEdges.size() ||
      static_cast<std::size_t>(Columns) * static_cast<std::size_t>(Rows) > ModuleCapacity) {
    throw EOverflow("Barcode: the matrix is larger than any symbol");
  }
  TModuleEdges RowEdges{};
  // A module smaller than a unit cannot be drawn at its true size (the drawing could round
  // to nothing): it is drawn one whole unit wide, as without ZoomSize.
  const bool Zoom = Params.ZoomSize && ExactX >= 1 && ExactY >= 1;
  PlaceEdges(ColumnEdges.data(), Columns, X, M, ExactX, Zoom);
  PlaceEdges(RowEdges.data(), Rows, Y, RowUnits, ExactY, Zoom);
  const std::int32_t W = ColumnEdges[static_cast<std::size_t>(Columns)] - X;
  const std::int32_t H = RowEdges[static_cast<std::size_t>(Rows)] - Y;
  Size = {W, H};

  std::int32_t Left = Columns, Right = 0, Top = Rows, Bottom = 0;
  const std::uint8_t* Row = Barcode.Modules.data();
  for (std::int32_t RowIndex = 0; RowIndex < Rows; ++RowIndex, Row += Columns) {
    for (std::int32_t Start = 0; Start < Columns;) {
      std::int32_t End = Start + 1;
      while (End < Columns && Row[End] == Row[Start]) ++End;
      if (Row[Start] != 0) {
        const TRect Module = {ColumnEdges[static_cast<std::size_t>(Start)],
                              RowEdges[static_cast<std::size_t>(RowIndex)],
                              ColumnEdges[static_cast<std::size_t>(End)],
                              RowEdges[static_cast<std::size_t>(RowIndex + 1)]};
        Barcode.FillRotatedRect(Canvas, Module, X, Y, W, H);
        Left = std::min(Left, Start);
        Right = std::max(Right, End);
        Top = std::min(Top, RowIndex);
        Bottom = RowIndex + 1;
      }
      Start = End;
    }
  }

  if (Measured != nullptr) {
    Measured->Module = M;
    Measured->ExactModule = ExactX;
    Measured->WholeUnits = !Zoom;
    if (Right > Left) {
      Measured->Light = {ColumnEdges[static_cast<std::size_t>(Left)] - X,
                         RowEdges[static_cast<std::size_t>(Top)] - Y,
                         X + W - ColumnEdges[static_cast<std::size_t>(Right)],
                         Y + H - RowEdges[static_cast<std::size_t>(Bottom)]};
      Measured->LightModules = {Left, Top, Columns - Right, Rows - Bottom};
    }
    const TQuietZone& Zone = Layout.QuietZone;
    Measured->QuietZoneKnown = Zone.Standard;
    Measured->QuietZoneModules = {Zone.Left, Zone.Top, Zone.Right, Zone.Bottom};
  }

  if (Params.Rotation == rotate_090 || Params.Rotation == rotate_270) {
    std::swap(Size.Width, Size.Height);
  }
}
