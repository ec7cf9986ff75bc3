// POSTNET and FIM drawing on a recording surface with a fixed text height (TH = 20).
// Sizes are in inches by the postal standards: POSTNET bars 0.02 in wide at 22 to the inch,
// 0.125 in and 0.05 in tall; FIM bars 1/32 in wide at a 1/16 in pitch, 5/8 in tall.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "BarLL.h"
#include "RecordingCanvas.h"

namespace {

TLLBarcode MakeBarcode(btCodeTypes Type, const char* Caption, bool HumanReadable = true) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = Type;
  Barcode.Params.SetCaption(Caption);
  Barcode.Params.HumanReadable = HumanReadable;
  return Barcode;
}

TRecordingCanvas MakeCanvas(std::int32_t Dpi) {
  TRecordingCanvas Canvas;
  Canvas.SetResolution({Dpi, Dpi});
  Canvas.SetFixedTextHeight(20);
  return Canvas;
}

TEST(DrawPostal, OutputSize) {
  struct Case {
    const char* Name;
    btCodeTypes Type;
    const char* Caption;
    std::int32_t Dpi;
    bool HumanReadable;
    std::int32_t W, H;
  };
  const Case Cases[] = {
      // 32 bars; B = 12, pitch 600/22 = 27.27, FH = 75: W = round(31 x 27.27 = 845.45) + 12 + 1
      {"POSTNET 600 dpi", Postnet, "1234", 600, false, 858, 76},
      {"POSTNET 600 dpi with text", Postnet, "1234", 600, true, 858, 96},  // 20 + 75 + 1
      // B = round(1.92) = 2, pitch 4.36, FH = 12: round(31 x 4.36 = 135.27) + 2 + 1
      {"POSTNET 96 dpi", Postnet, "1234", 96, false, 138, 13},
      // 52 bars: round(51 x 27.27 = 1390.9) + 12 + 1
      {"POSTNET 10 digits", Postnet, "1234567890", 600, false, 1404, 76},
      // 9 positions; B = 3, pitch 6, FH = 60: 48 + 3 + 1
      {"FIM 96 dpi", Postnet_FIM, "A", 96, false, 52, 61},
      // pitch 18.75, B = round(9.375) = 9, FH = 187.5, to even 188: 150 + 9 + 1
      {"FIM 300 dpi", Postnet_FIM, "A", 300, false, 160, 189},
      // pitch 37.5, B = round(18.75) = 19, FH = 375: 300 + 19 + 1
      {"FIM 600 dpi", Postnet_FIM, "C", 600, false, 320, 376},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    TLLBarcode Barcode = MakeBarcode(Row.Type, Row.Caption, Row.HumanReadable);
    TRecordingCanvas Canvas = MakeCanvas(Row.Dpi);
    TSize Size;
    Barcode.Draw(Canvas, 11, 13, Size);
    EXPECT_EQ(Size.Width, Row.W);
    EXPECT_EQ(Size.Height, Row.H);
    EXPECT_EQ(Canvas.CallsOf(TCallKind::TextOut).empty(), !Row.HumanReadable);
  }
}

TEST(DrawPostal, PostnetBarsShareTheirBaseline) {
  // 600 dpi: B = 12, FH = 75, SH = round(1.27 x 23.622 = 30.0) = 30; origin (11, 13).
  TLLBarcode Barcode = MakeBarcode(Postnet, "1234");
  TRecordingCanvas Canvas = MakeCanvas(600);
  TSize Size;
  Barcode.Draw(Canvas, 11, 13, Size);
  const std::vector<TRect> Fills = Canvas.FilledRects();
  ASSERT_EQ(Fills.size(), 32u);
  std::string Heights;
  for (const TRect& Fill : Fills) {
    EXPECT_EQ(Fill.Right - Fill.Left, 12);
    EXPECT_EQ(Fill.Bottom, 13 + 75);
    EXPECT_TRUE(Fill.Top == 13 || Fill.Top == 13 + 45) << Fill.Top;
    Heights += Fill.Top == 13 ? '1' : '0';
  }
  // Frame bars around 1, 2, 3, 4, 0, 0 in the POSTNET digit table
  EXPECT_EQ(Heights, "10001100101001100100111000110001");
  // x(i) = 11 + round(i x 27.27): 0, 27, round(54.55) = 55, 11 x 27.27 = 300, round(845.45)
  EXPECT_EQ(Fills[0].Left, 11);
  EXPECT_EQ(Fills[1].Left, 38);
  EXPECT_EQ(Fills[2].Left, 66);
  EXPECT_EQ(Fills[11].Left, 311);
  EXPECT_EQ(Fills[31].Left, 856);
}

TEST(DrawPostal, FimBarsStandAtAWholeUnitPitch) {
  // FIM-A 110010011 at 300 dpi: Pi = round(18.75) = 19, B = 9, FH = 188; origin (11, 13).
  TLLBarcode Barcode = MakeBarcode(Postnet_FIM, "a");
  TRecordingCanvas Canvas = MakeCanvas(300);
  TSize Size;
  Barcode.Draw(Canvas, 11, 13, Size);
  const std::vector<TRect> Fills = Canvas.FilledRects();
  const std::int32_t Positions[] = {0, 1, 4, 7, 8};
  ASSERT_EQ(Fills.size(), std::size(Positions));
  for (std::size_t Index = 0; Index < Fills.size(); ++Index) {
    SCOPED_TRACE(Index);
    EXPECT_EQ(Fills[Index].Left, 11 + 19 * Positions[Index]);
    EXPECT_EQ(Fills[Index].Right, 11 + 19 * Positions[Index] + 9);
    EXPECT_EQ(Fills[Index].Top, 13);
    EXPECT_EQ(Fills[Index].Bottom, 13 + 188);
  }
  // The last bar starts at X + 152 and reaches one unit beyond the width of 160.
  EXPECT_EQ(Size.Width, 160);
  EXPECT_EQ(Fills.back().Right, 11 + Size.Width + 1);
}

TEST(DrawPostal, TextUnderTheBars) {
  struct Case {
    const char* Name;
    btCodeTypes Type;
    const char* Caption;
    std::int32_t Dpi;
    std::int32_t Fontscaling;
    const char* Text;
    std::int32_t X, Y;  // reference point, origin (11, 13)
    std::int32_t F;
  };
  const Case Cases[] = {
      // centre (11 + 856) div 2 = 433, top 13 + 75; F = round(5 x 75 x 74.24 / 56.24 x 0.18 =
      // 89.10) = 89
      {"POSTNET", Postnet, "1234", 600, 100, "123400", 433, 88, 89},
      // 178.21
      {"POSTNET 200 %", Postnet, "1234", 600, 200, "123400", 433, 88, 178},
      // x(8) = 11 + 48; centre (11 + 59) div 2 = 35, top 13 + 60; F = round(60 x 1.32 x 0.18 =
      // 14.26) = 14
      {"FIM", Postnet_FIM, "a", 96, 100, "FIM-A", 35, 73, 14},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    TLLBarcode Barcode = MakeBarcode(Row.Type, Row.Caption);
    Barcode.Params.Fontscaling = Row.Fontscaling;
    TRecordingCanvas Canvas = MakeCanvas(Row.Dpi);
    TSize Size;
    Barcode.Draw(Canvas, 11, 13, Size);
    const std::vector<TRecordedCall> Texts = Canvas.CallsOf(TCallKind::TextOut);
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_EQ(Texts[0].Text, Row.Text);
    EXPECT_EQ(Texts[0].X, Row.X);
    EXPECT_EQ(Texts[0].Y, Row.Y);
    EXPECT_EQ(Texts[0].Font.Height, Row.F);
    EXPECT_EQ(Texts[0].Align, TA_TOP | TA_CENTER);
    EXPECT_EQ(Canvas.FontHeight(), Row.F);
    // The postal drawing keeps the surface's face.
    EXPECT_TRUE(Canvas.CallsOf(TCallKind::SetFontName).empty());
  }
}

TEST(DrawPostal, LinearSettingsDoNotApply) {
  for (const btCodeTypes Type : {Postnet, Postnet_FIM}) {
    SCOPED_TRACE(static_cast<int>(Type));
    TLLBarcode Plain = MakeBarcode(Type, "1234");
    TLLBarcode Tuned = MakeBarcode(Type, "1234");
    Tuned.Params.ModuleWidth = SC9;
    Tuned.Params.HeightPercent = 40;
    Tuned.Params.ZoomSize = true;
    Tuned.Params.WidthReduce = true;
    Tuned.Params.HighDensity = true;
    Tuned.Params.Ratio = Ratio_2;
    TRecordingCanvas PlainCanvas = MakeCanvas(300);
    TRecordingCanvas TunedCanvas = MakeCanvas(300);
    TSize PlainSize;
    TSize TunedSize;
    Plain.Draw(PlainCanvas, 0, 0, PlainSize);
    Tuned.Draw(TunedCanvas, 0, 0, TunedSize);
    EXPECT_EQ(PlainSize.Width, TunedSize.Width);
    EXPECT_EQ(PlainSize.Height, TunedSize.Height);
    const std::vector<TRect> PlainFills = PlainCanvas.FilledRects();
    const std::vector<TRect> TunedFills = TunedCanvas.FilledRects();
    ASSERT_EQ(PlainFills.size(), TunedFills.size());
    for (std::size_t Index = 0; Index < PlainFills.size(); ++Index) {
      EXPECT_EQ(PlainFills[Index].Left, TunedFills[Index].Left);
      EXPECT_EQ(PlainFills[Index].Top, TunedFills[Index].Top);
      EXPECT_EQ(PlainFills[Index].Right, TunedFills[Index].Right);
      EXPECT_EQ(PlainFills[Index].Bottom, TunedFills[Index].Bottom);
    }
  }
}

TEST(DrawPostal, QuarterTurnPutsTheBaselineOnTheRight) {
  // POSTNET 1234 at 600 dpi with text: W = 858, H = 96, FH = 75; origin (11, 13).
  TLLBarcode Barcode = MakeBarcode(Postnet, "1234");
  Barcode.Params.Rotation = rotate_090;
  TRecordingCanvas Canvas = MakeCanvas(600);
  TSize Size;
  Barcode.Draw(Canvas, 11, 13, Size);
  EXPECT_EQ(Size.Width, 96);
  EXPECT_EQ(Size.Height, 858);
  // Bars lie horizontally, all ending at column X + FH; bar 0 at the bottom.
  for (const TRect& Fill : Canvas.FilledRects()) EXPECT_EQ(Fill.Right, 11 + 75);
  // bar 0 rows [Y + W - 12, Y + W) = [859, 871)
  const std::vector<TRect> Fills = Canvas.FilledRects();
  ASSERT_FALSE(Fills.empty());
  EXPECT_EQ(Fills[0].Top, 13 + 858 - 12);
  EXPECT_EQ(Fills[0].Bottom, 13 + 858);
  // text (dx, dy) = (433 - 11, 75) goes to (X + dy, Y + W - dx) = (86, 449)
  const std::vector<TRecordedCall> Texts = Canvas.CallsOf(TCallKind::TextOut);
  ASSERT_EQ(Texts.size(), 1u);
  EXPECT_EQ(Texts[0].X, 86);
  EXPECT_EQ(Texts[0].Y, 449);
  EXPECT_EQ(Texts[0].Font.Escapement, 900);
}

}  // namespace
