// Matrix symbols: square modules in rows, each dark run of a row one filled rectangle. The
// drawing is exactly the modules, no light of its own; the quiet zone on its four sides is
// output's to add (Measure.h). A GS1 symbol may show its element string: then the drawing
// keeps the quiet zone beside and below the symbol itself and writes the text below it,
// so that output adds only the zone above and the text never comes nearer the modules.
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

// The quiet zone in modules on one side of a symbol whose text stands beyond it: the one
// asked for, else the standard's.
std::int32_t ZoneModules(const TBarcodeParams& Params, std::int32_t Standard) {
  return Params.MarginModules >= 0 ? Params.MarginModules : Standard;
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
  const bool Text = ShowsElementString(Barcode);
  const TQuietZone& Zone = Layout.QuietZone;
  const TSides TextZone = Text ? TSides{ZoneModules(Params, Zone.Left), 0, ZoneModules(Params, Zone.Right),
                                        ZoneModules(Params, Zone.Bottom)}
                               : TSides{};
  const std::int32_t ZoneLeft = Zoom ? Round(TextZone.Left * ExactX) : TextZone.Left * M;
  const std::int32_t ZoneRight = Zoom ? Round(TextZone.Right * ExactX) : TextZone.Right * M;
  const std::int32_t ZoneBottom = Zoom ? Round(TextZone.Bottom * ExactY) : TextZone.Bottom * RowUnits;
  PlaceEdges(ColumnEdges.data(), Columns, X + ZoneLeft, M, ExactX, Zoom);
  PlaceEdges(RowEdges.data(), Rows, Y, RowUnits, ExactY, Zoom);
  const std::int32_t W = ColumnEdges[static_cast<std::size_t>(Columns)] + ZoneRight - X;
  const std::int32_t TextTop = RowEdges[static_cast<std::size_t>(Rows)] + ZoneBottom;

  // The text has at most the size of the linear symbols' text at the same module (the cell
  // of the 74.24-module bars, scaled by the layout's font), less where a field would not
  // fit whole; lines only as wide as the symbol and its quiet zone, centred under it.
  std::vector<std::string> Lines;
  std::int32_t L = 0;
  std::int32_t LineHeight = 0;
  const std::int32_t CentreX = X + W / 2;
  if (Text) {
    L = Zoom ? Round(TallBarHeightModules * ExactY) : Round(TallBarHeightModules * mm * Units.Y * M / ExactX);
    const std::int32_t Room = 2 * std::min(CentreX - X, X + W - CentreX);
    Canvas.SetFontName(Params.Fontname);
    L = ElementStringTextScale(Barcode, Canvas, Room, L);
    Canvas.SetFontHeight(TextCellHeight(Layout.Font, L, Params.Fontscaling));
    LineHeight = Canvas.TextHeight("Ay");
    Lines = ElementStringLines(Barcode, Canvas, Room);
  }
  const std::int32_t H = TextTop - Y + LineHeight * static_cast<std::int32_t>(Lines.size());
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

  if (Text) {
    PrepareTextBackground(Canvas);
    std::int32_t LineTop = TextTop;
    for (const std::string& Line : Lines) {
      Barcode.DrawRotatedText(Canvas, X, Y, CentreX, LineTop, W, H, L, Line);
      LineTop += LineHeight;
    }
  }

  if (Measured != nullptr) {
    Measured->Module = M;
    Measured->ExactModule = ExactX;
    Measured->WholeUnits = !Zoom;
    if (Right > Left) {
      // The text is no light: below the symbol, the light ends where the text begins.
      Measured->Light = {ColumnEdges[static_cast<std::size_t>(Left)] - X,
                         RowEdges[static_cast<std::size_t>(Top)] - Y,
                         X + W - ColumnEdges[static_cast<std::size_t>(Right)],
                         (Text ? TextTop : Y + H) - RowEdges[static_cast<std::size_t>(Bottom)]};
      Measured->LightModules = {Left + TextZone.Left, Top, Columns - Right + TextZone.Right,
                                Rows - Bottom + TextZone.Bottom};
    }
    Measured->QuietZoneKnown = Zone.Standard;
    Measured->QuietZoneModules = {Zone.Left, Zone.Top, Zone.Right, Zone.Bottom};
    Measured->DrawsText = Text;
  }

  if (Params.Rotation == rotate_090 || Params.Rotation == rotate_270) {
    std::swap(Size.Width, Size.Height);
  }
}
