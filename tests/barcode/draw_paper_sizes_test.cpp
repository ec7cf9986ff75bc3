// The sizes for output made for paper on the recording surface: a module width in
// millimetres in place of a width step, a bar height in millimetres in place of the
// percentage cut, and bars narrowed for ink spread. Expected values by hand (Rx = dpi / 25.4
// units per mm); the defaults of all three leave every drawing as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "BarLL.h"
#include "RecordingCanvas.h"

namespace {

constexpr std::int32_t TextHeight = 20;

struct TDrawn {
  std::vector<TRect> Fills;
  TSize Size;
};

TDrawn DrawEan8(const TBarcodeParams& Params, std::int32_t Dpi) {
  TLLBarcode Barcode;
  Barcode.Params = Params;
  Barcode.Params.CodeType = EAN_8;
  Barcode.Params.SetCaption("4711");
  Barcode.Params.HumanReadable = false;
  TRecordingCanvas Canvas;
  Canvas.SetResolution({Dpi, Dpi});
  Canvas.SetFixedTextHeight(TextHeight);
  TDrawn Drawn;
  Barcode.Draw(Canvas, 0, 0, Drawn.Size);
  Drawn.Fills = Canvas.FilledRects();
  return Drawn;
}

TEST(DrawPaperSizes, MillimetreSizesReplaceTheStepsAndNarrowEveryBar) {
  struct Case {
    const char* Name;
    std::int32_t Dpi;
    long double XDimensionMM;
    long double BarHeightMM;
    long double SpreadMM;
    std::int32_t FirstBarWidth;  // the start guard's first bar, one module
    std::int32_t GuardBottom;    // the full bar height below Y = 0
    std::int32_t Width;          // 67 modules + 1
  };
  const Case Cases[] = {
      // 0.33 x 11.811 = 3.90 -> 4 units, as SC2; L = round(56.24 x 4) = 225.
      {"0.33 mm at 300 dpi", 300, 0.33L, 0, 0, 4, 225, 269},
      // 0.5 x 23.622 = 11.81 -> 12; L = round(56.24 x 12) = 675.
      {"0.5 mm at 600 dpi", 600, 0.5L, 0, 0, 12, 675, 805},
      // 20 mm x 11.811 = 236.2 -> 236 rows of bars, whatever the module.
      {"20 mm bars", 300, 0.33L, 20.0L, 0, 4, 236, 269},
      // 0.085 mm x 11.811 = 1.004 -> one unit off every bar.
      {"one dot of spread", 300, 0.33L, 0, 0.085L, 3, 225, 269},
      // 0.3 mm = 3.5 -> 4 units, the whole module: the bar keeps one unit.
      {"spread of a whole module", 300, 0.33L, 0, 0.3L, 1, 225, 269},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    TBarcodeParams Params;
    Params.ModuleWidth = SC9;  // replaced by the millimetres
    Params.HighDensity = true;
    Params.HeightPercent = 50;  // replaced when a bar height is given
    Params.XDimensionMM = Row.XDimensionMM;
    Params.BarHeightMM = Row.BarHeightMM;
    Params.BarWidthReductionMM = Row.SpreadMM;
    if (Row.BarHeightMM == 0) Params.HeightPercent = 100;
    const TDrawn Drawn = DrawEan8(Params, Row.Dpi);
    ASSERT_FALSE(Drawn.Fills.empty());
    const TRect& First = Drawn.Fills.front();
    EXPECT_EQ(First.Left, 0);
    EXPECT_EQ(First.Right - First.Left, Row.FirstBarWidth);
    EXPECT_EQ(First.Bottom, Row.GuardBottom);
    EXPECT_EQ(Drawn.Size.Width, Row.Width);
    EXPECT_EQ(Drawn.Size.Height, Row.GuardBottom + 1);
  }
}

TEST(DrawPaperSizes, ZeroLeavesTheDrawingAsItWas) {
  TBarcodeParams Params;
  Params.ModuleWidth = SC5;
  Params.HeightPercent = 60;
  Params.WidthReduce = true;
  const TDrawn Before = DrawEan8(Params, 600);
  Params.XDimensionMM = 0;
  Params.BarHeightMM = 0;
  Params.BarWidthReductionMM = 0.0004L;  // rounds to no unit at 600 dpi
  const TDrawn After = DrawEan8(Params, 600);
  ASSERT_EQ(Before.Fills.size(), After.Fills.size());
  for (std::size_t Index = 0; Index < Before.Fills.size(); ++Index) {
    EXPECT_EQ(Before.Fills[Index].Left, After.Fills[Index].Left) << Index;
    EXPECT_EQ(Before.Fills[Index].Right, After.Fills[Index].Right) << Index;
    EXPECT_EQ(Before.Fills[Index].Bottom, After.Fills[Index].Bottom) << Index;
  }
  EXPECT_EQ(Before.Size.Width, After.Size.Width);
  EXPECT_EQ(Before.Size.Height, After.Size.Height);
}

}  // namespace
