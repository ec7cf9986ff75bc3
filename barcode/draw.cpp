// Draw: encodes, then draws the symbol by the kind of its layout. A linear symbol is drawn
// here (module width and bar height in device units, one filled rectangle per dark run with
// the heights of its zone, the rotation, the text step, the output size); height-modulated
// symbols go to draw_bar_heights.cpp, matrix symbols to draw_matrix.cpp.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "BarLL.h"
#include "Geometry.h"
#include "Measure.h"

using geometry::Round;

namespace {

// Narrow module width of the width steps SC0..SC9 in millimetres.
constexpr std::array<long double, 10> ModuleWidthsMM = {0.27L,  0.297L, 0.33L,  0.363L, 0.396L,
                                                        0.445L, 0.495L, 0.544L, 0.61L,  0.66L};

// The rows a bar of each zone kind spans, top inclusive and bottom exclusive.
struct TBarRows {
  std::int32_t Top = 0;
  std::int32_t Bottom = 0;
};

struct TZoneRows {
  std::int32_t Y = 0;
  std::int32_t DataBottom = 0;   // end of the shortened data bars
  std::int32_t FullBottom = 0;   // end of every other bar
  std::int32_t AddOnTop = 0;     // below the add-on's text line

  TBarRows Of(TZoneKind Kind) const {
    switch (Kind) {
      case TZoneKind::Data:
        return {Y, DataBottom};
      case TZoneKind::AddOn:
        return {AddOnTop, FullBottom};
      default:
        return {Y, FullBottom};
    }
  }
};

// A fill covers the cells from the first corner up to, not including, the second, in
// either direction; as a half-open range that is [Low, High).
struct TSpan {
  std::int32_t Low = 0;
  std::int32_t High = 0;
};

TSpan Cells(std::int32_t First, std::int32_t Second) {
  return First <= Second ? TSpan{First, Second} : TSpan{Second + 1, First + 1};
}

// Mirrors a half-open range of cells within [Origin, Origin + Extent).
TSpan Mirror(TSpan Span, std::int32_t Origin, std::int32_t Extent) {
  return {Origin + Extent - (Span.High - Origin), Origin + Extent - (Span.Low - Origin)};
}

// A span [Low, High) moved from one origin to another.
TSpan Shift(TSpan Span, std::int32_t From, std::int32_t To) {
  return {Span.Low - From + To, Span.High - From + To};
}

// The symbols whose shown text is more than a choice of the symbol text's characters leave
// it in Symbol after a drawing with text, where it has always been found.
void KeepShownText(TLLBarcode& Barcode, const TShownText& Text) {
  if (!Barcode.Layout->ShownTextReplacesSymbol) return;
  const std::size_t Length = std::min(Text.size(), SymbolCapacity - 1);
  std::copy_n(Text.c_str(), Length, Barcode.Symbol);
  Barcode.Symbol[Length] = '\0';
}

// Whether a text group of the layout stands beside the bars rather than under or above
// them: its centre left of the first module or right of the last.
bool TextBesideBars(const TSymbolLayout& Layout, std::int32_t ModuleCount) {
  for (std::size_t Index = 0; Index < Layout.GroupCount; ++Index) {
    const TTextGroup& Group = Layout.Groups[Index];
    if (Group.AnchorModule == MiddleOfSymbol) continue;
    const std::int32_t Centre = Group.AnchorModule + Group.OffsetModules;
    if (Centre < 0 || Centre > ModuleCount) return true;
  }
  return false;
}

// The light margin the drawing keeps beside its bars, in modules: the layout's, or less
// where the parameters ask for less. Text that stands in the margin needs all of it.
std::int32_t DrawnMargin(const TLLBarcode& Barcode) {
  const std::int32_t Own = Barcode.Layout->Linear->QuietZoneModules;
  const std::int32_t Asked = Barcode.Params.MarginModules;
  if (Asked < 0 || Asked >= Own) return Own;
  if (Barcode.Params.HumanReadable && Barcode.Layout->MakeText != nullptr &&
      TextBesideBars(*Barcode.Layout, Barcode.ModuleCount)) {
    throw EOverflow("a quiet zone of " + std::to_string(Asked) +
                    " modules leaves no room for the text beside the bars, which needs " +
                    std::to_string(Own) + " (or draw without text)");
  }
  return Asked;
}

// The light before the first dark module and after the last, as the drawing places them;
// between the bearer frame and the bars where there is one.
void MeasureLinear(const TLLBarcode& Barcode, std::int32_t Q, std::int32_t M, long double Exact,
                   TMeasuredDrawing& Measured) {
  Measured.Module = M;
  Measured.ExactModule = Exact;
  Measured.WholeUnits = !Barcode.Params.ZoomSize;
  const std::int32_t N = Barcode.ModuleCount;
  const auto Dark = [&Barcode](std::int32_t Module) {
    return Barcode.Modules[static_cast<std::size_t>(Module)] != 0;
  };
  std::int32_t FirstBar = 0;
  while (FirstBar < N && !Dark(FirstBar)) ++FirstBar;
  std::int32_t EndOfBars = N;
  while (EndOfBars > FirstBar + 1 && !Dark(EndOfBars - 1)) --EndOfBars;
  // The drawing ends one unit after the light behind the last module.
  Measured.Light.Left = Q + Measured.Units(FirstBar);
  Measured.Light.Right = Measured.Units(N - 1) + M + 1 + Q - Measured.Units(EndOfBars);
  const std::int32_t Margin = DrawnMargin(Barcode);
  Measured.LightModules.Left = Margin + FirstBar;
  Measured.LightModules.Right = Margin + N - EndOfBars;
  const TQuietZone& Zone = Barcode.Layout->QuietZone;
  Measured.QuietZoneKnown = Zone.Standard;
  Measured.QuietZoneModules = {Zone.Left, Zone.Top, Zone.Right, Zone.Bottom};
  Measured.DrawsText = Barcode.Params.HumanReadable && Barcode.Layout->MakeText != nullptr;
}

}  // namespace

long double TLLBarcode::ModuleWidthMM() const {
  if (Params.XDimensionMM > 0) return Params.XDimensionMM;
  const std::size_t Step = std::min<std::size_t>(Params.ModuleWidth, ModuleWidthsMM.size() - 1);
  const long double Width = ModuleWidthsMM[Step];
  return Params.HighDensity ? Width / 2.0L : Width;
}

// Each bar is turned as a box of whole units, not corner by corner: mapping the corners
// with the fill rule would move every turned drawing one unit beyond its reported size,
// and a surface of exactly that size would lose the first unit of module 0.
void TLLBarcode::FillRotatedRect(TCanvas& Canvas, const TRect& Rect, std::int32_t X, std::int32_t Y,
                                 std::int32_t W, std::int32_t H) const {
  if (Params.Rotation != rotate_090 && Params.Rotation != rotate_180 &&
      Params.Rotation != rotate_270) {
    Canvas.FillRect(Rect);
    return;
  }
  const TSpan Columns = Cells(Rect.Left, Rect.Right);
  const TSpan Rows = Cells(Rect.Top, Rect.Bottom);
  TSpan NewColumns;
  TSpan NewRows;
  switch (Params.Rotation) {
    case rotate_090:
      NewColumns = Shift(Rows, Y, X);
      NewRows = Shift(Mirror(Columns, X, W), X, Y);
      break;
    case rotate_180:
      NewColumns = Mirror(Columns, X, W);
      NewRows = Mirror(Rows, Y, H);
      break;
    default:  // rotate_270
      NewColumns = Shift(Mirror(Rows, Y, H), Y, X);
      NewRows = Shift(Columns, X, Y);
      break;
  }
  Canvas.FillRect({NewColumns.Low, NewRows.Low, NewColumns.High, NewRows.High});
}

void TLLBarcode::Draw(TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size) {
  const geometry::TDrawStateGuard Guard(Canvas);
  Encode();
  geometry::DrawSymbol(*this, Canvas, X, Y, Size, nullptr);
}

void TLLBarcode::DrawEncoded(TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size) {
  const geometry::TDrawStateGuard Guard(Canvas);
  geometry::DrawSymbol(*this, Canvas, X, Y, Size, nullptr);
}

void geometry::DrawSymbol(TLLBarcode& Barcode, TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                          TSize& Size, TMeasuredDrawing* Measured) {
  const TUnitsPerMillimetre Units = UnitsPerMillimetre(Canvas);
  const TSymbolLayout& Layout = *Barcode.Layout;
  if (Layout.Linear != nullptr) {
    DrawLinear(Barcode, Canvas, X, Y, Size, Units, Measured);
  } else if (Layout.Matrix != nullptr) {
    DrawMatrix(Barcode, Canvas, X, Y, Size, Units, Measured);
  } else {
    DrawBarHeights(Barcode, Canvas, X, Y, Size, Units, Measured);
  }
  if (Measured == nullptr) return;
  Measured->Size = Size;
  Measured->Light = TurnSides(Barcode.Params.Rotation, Measured->Light);
  Measured->LightModules = TurnSides(Barcode.Params.Rotation, Measured->LightModules);
  Measured->QuietZoneModules = TurnSides(Barcode.Params.Rotation, Measured->QuietZoneModules);
}

TSides geometry::TurnSides(btCodeRotate Rotation, const TSides& Unturned) {
  switch (Rotation) {
    case rotate_090:  // the symbol's left edge comes to the bottom
      return {Unturned.Top, Unturned.Right, Unturned.Bottom, Unturned.Left};
    case rotate_180:
      return {Unturned.Right, Unturned.Bottom, Unturned.Left, Unturned.Top};
    case rotate_270:
      return {Unturned.Bottom, Unturned.Left, Unturned.Top, Unturned.Right};
    default:
      return Unturned;
  }
}

void geometry::DrawLinear(TLLBarcode& Barcode, TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                          TSize& Size, const TUnitsPerMillimetre& Units,
                          TMeasuredDrawing* Measured) {
  const TBarcodeParams& Params = Barcode.Params;
  const auto& Modules = Barcode.Modules;
  const TSymbolLayout& SymbolLayout = *Barcode.Layout;
  const TLinearProportions& Proportions = *SymbolLayout.Linear;
  const long double mm = Barcode.ModuleWidthMM();
  const std::int32_t M = std::max(Round(mm * Units.X), 1);
  const long double Hm = Proportions.BarHeightModules;
  const std::int32_t Margin = DrawnMargin(Barcode);
  const std::int32_t Q = Margin * M;
  const std::int32_t N = Barcode.ModuleCount;
  // Bearer bars: B units above and below the bars, and Bx left and right of the quiet zones.
  const std::int32_t B = Proportions.Bearer == TBearer::None ? 0 : Proportions.BearerModules * M;
  const std::int32_t Bx = Proportions.Bearer == TBearer::Frame ? B : 0;

  // ZoomSize places every module at its true position; otherwise every module is M
  // whole units wide and the bar height follows the same scale, corrected for devices
  // whose units are not square.
  TModuleEdges Edges{};
  std::int32_t L = 0;
  if (Params.ZoomSize) {
    L = Round(Hm * mm * Units.Y);
    for (std::int32_t Module = 0; Module < N; ++Module) {
      Edges[static_cast<std::size_t>(Module)] = Round(Module * mm * Units.X) + X + Bx + Q;
    }
  } else {
    L = Round(Hm * mm * Units.Y * M / (mm * Units.X));
    for (std::int32_t Module = 0; Module < N; ++Module) {
      Edges[static_cast<std::size_t>(Module)] = Module * M + X + Bx + Q;
    }
  }
  // A bar height in millimetres is the height left after the cut, whatever the width.
  const std::int32_t K = Params.BarHeightMM > 0
                             ? L - std::max(Round(Params.BarHeightMM * Units.Y), 1)
                             : MulDiv(L, 100 - Params.HeightPercent, 100);
  const std::int32_t Spread = Round(Params.BarWidthReductionMM * Units.X);

  Canvas.SetFontName(Params.Fontname);
  Canvas.SetFontHeight(TextCellHeight(SymbolLayout.Font, L, Params.Fontscaling));
  const std::int32_t TH = Canvas.TextHeight("Ay");

  const std::int32_t LastEdge = Edges[static_cast<std::size_t>(std::max(N - 1, 0))];
  const std::int32_t W = LastEdge + Q + Bx - X + M + 1;
  std::int32_t H = L - K + 1 + 2 * B;
  if (Params.HumanReadable) H = TH + Round(L * Proportions.TextLineHeight - K) + 1 + 2 * B;
  Size = {W, H};

  TZoneRows Rows;
  Rows.Y = Y + B;
  Rows.DataBottom = Rows.Y + Round(L * Proportions.DataBarHeight) - K;
  Rows.FullBottom = Rows.Y + L - K;
  Rows.AddOnTop = Rows.Y + TH + M;
  if (B > 0) {
    // The bearer bars span the drawing's width; a frame's sides join them.
    const std::int32_t Right = X + W - 1;
    Barcode.FillRotatedRect(Canvas, {X, Y, Right, Rows.Y}, X, Y, W, H);
    Barcode.FillRotatedRect(Canvas, {X, Rows.FullBottom, Right, Rows.FullBottom + B}, X, Y, W, H);
    if (Bx > 0) {
      Barcode.FillRotatedRect(Canvas, {X, Rows.Y, X + Bx, Rows.FullBottom}, X, Y, W, H);
      Barcode.FillRotatedRect(Canvas, {Right - Bx, Rows.Y, Right, Rows.FullBottom}, X, Y, W, H);
    }
  }
  // Runs come in module order, and so do the zones: each zone's rows are worked out once.
  std::size_t Zone = 0;
  const auto ZoneKind = [&] {
    return SymbolLayout.ZoneCount > 0 ? SymbolLayout.Zones[Zone].Kind : TZoneKind::Bars;
  };
  const auto ZoneEnd = [&]() -> std::int32_t {
    return Zone + 1 < SymbolLayout.ZoneCount ? SymbolLayout.Zones[Zone].End : N;
  };
  TBarRows BarRows = Rows.Of(ZoneKind());
  std::int32_t BarRowsEnd = ZoneEnd();
  for (std::int32_t Start = 0; Start < N;) {
    std::int32_t End = Start + 1;
    while (End < N &&
           Modules[static_cast<std::size_t>(End)] == Modules[static_cast<std::size_t>(Start)]) {
      ++End;
    }
    if (Modules[static_cast<std::size_t>(Start)] != 0) {
      while (Start >= BarRowsEnd && Zone + 1 < SymbolLayout.ZoneCount) {
        ++Zone;
        BarRows = Rows.Of(ZoneKind());
        BarRowsEnd = ZoneEnd();
      }
      const std::int32_t Length = End - Start;
      TRect Bar;
      Bar.Left = Edges[static_cast<std::size_t>(Start)];
      Bar.Right = Bar.Left + (Params.ZoomSize ? Round(Length * mm * Units.X) : Length * M);
      Bar.Top = BarRows.Top;
      Bar.Bottom = BarRows.Bottom;
      // At one unit per module a narrowed 2-module bar would read as a 1-module bar.
      if (Params.WidthReduce && M >= 2 && Bar.Right - Bar.Left >= 2) --Bar.Right;
      if (Spread > 0) Bar.Right = std::max(Bar.Right - Spread, Bar.Left + 1);
      Barcode.FillRotatedRect(Canvas, Bar, X, Y, W, H);
    }
    Start = End;
  }

  PrepareTextBackground(Canvas);
  if (Params.HumanReadable && SymbolLayout.MakeText != nullptr) {
    TDrawnGeometry Geometry;
    Geometry.X = X;
    Geometry.Y = Y;
    Geometry.M = M;
    Geometry.L = L;
    Geometry.K = K;
    Geometry.W = W;
    Geometry.H = H;
    Geometry.Bearer = B;
    Geometry.Edges = &Edges;
    const TShownText Text = SymbolLayout.MakeText(Barcode);
    DrawHumanReadable(Barcode, Canvas, Geometry, Text);
    KeepShownText(Barcode, Text);
  }
  if (Measured != nullptr) {
    MeasureLinear(Barcode, Q, M, mm * Units.X, *Measured);
    Measured->BarHeight = Rows.DataBottom - Rows.Y;
  }

  if (Params.Rotation == rotate_090 || Params.Rotation == rotate_270) {
    std::swap(Size.Width, Size.Height);
  }
}
