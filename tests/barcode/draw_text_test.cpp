// The human-readable text: which strings are written, at which reference points (the
// middle of their top edge), in which font. Recording surface at 600 dpi, fixed text
// height 20, origin (11, 13), SC2: M = round(0.33 x 23.622 = 7.80) = 8. Bar heights:
// EAN-13/UPC-A L = round(74.24 x 8 = 593.92) = 594, Q = 80, T1 = 13 + round(594 x 0.917 =
// 544.70) = 558; the others L = round(56.24 x 8 = 449.92) = 450, T1 = 13 + round(412.65) =
// 426, T2 = 13 + 450 = 463. x(i) = 11 + Q + 8 i.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "BarLL.h"
#include "RecordingCanvas.h"

namespace {

TLLBarcode MakeBarcode(btCodeTypes Type, const std::string& Caption, const char* Addon = "") {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = Type;
  Barcode.Params.SetCaption(Caption);
  Barcode.Params.SetCodeAddon(Addon);
  return Barcode;
}

TRecordingCanvas MakeCanvas(std::int32_t Dpi = 600) {
  TRecordingCanvas Canvas;
  Canvas.SetResolution({Dpi, Dpi});
  Canvas.SetFixedTextHeight(20);
  return Canvas;
}

struct TPlacedText {
  std::string Text;
  std::int32_t X, Y;
};

TEST(DrawText, StringsAndReferencePointsPerSymbology) {
  struct Case {
    const char* Name;
    btCodeTypes Type;
    std::string Caption;
    const char* Addon;
    std::vector<TPlacedText> Expected;
    const char* SymbolAfter;  // nullptr: not checked
  };
  const Case Cases[] = {
      // Symbol 47110007; x(17) = 11 + 136, x(49) = 11 + 392
      {"EAN-8", EAN_8, "4711", "", {{"4711", 147, 426}, {"0007", 403, 426}}, "47110007"},
      // check digit: 1+3+5+7+9+1 + 3 x (2+4+6+8+0+2) = 92 -> 8; first digit at X + Q div 2 = 51,
      // x(24) = 11 + 80 + 192, x(71) = 11 + 80 + 568
      {"EAN-13",
       EAN_13,
       "123456789012",
       "",
       {{"1", 51, 558}, {"234567", 283, 558}, {"890128", 659, 558}},
       "1234567890128"},
      // add-on at x(114) = 11 + 80 + 912 with its top at Y
      {"EAN-13 with add-on 12",
       EAN_13,
       "123456789012",
       "12",
       {{"1", 51, 558}, {"234567", 283, 558}, {"890128", 659, 558}, {"12", 1003, 13}},
       nullptr},
      // last digit at x(94) + M + Q div 2 = (11 + 80 + 752) + 8 + 40
      {"UPC-A",
       UPC_A,
       "03600029145",
       "",
       {{"0", 51, 558}, {"36000", 283, 558}, {"29145", 659, 558}, {"2", 891, 558}},
       "036000291452"},
      // add-on at x(127) = 11 + 80 + 1016
      {"UPC-A with add-on 52495",
       UPC_A,
       "03600029145",
       "52495",
       {{"0", 51, 558},
        {"36000", 283, 558},
        {"29145", 659, 558},
        {"2", 891, 558},
        {"52495", 1107, 13}},
       nullptr},
      // Symbol 1234565 loses its check digit; N = 51, x(24) = 11 + 192
      {"UPC-E", UPC_E, "123456", "", {{"123456", 203, 426}}, "123456"},
      // *ABC-1*: N = 7 x 16 = 112, x(55) = 11 + 440
      {"Code 39", CODE39, "abc-1", "", {{"ABC-1", 451, 463}}, "*ABC-1*"},
      // A123A: N = 64, x(31) = 11 + 248
      {"Codabar", Codabar, "123", "", {{"123", 259, 463}}, "A123A"},
      // 123457: N = 9 x 6 + 9 = 63, x(30) = 11 + 240
      {"2 of 5", CODE25i, "12345", "", {{"123457", 251, 463}}, "123457"},
      // 123456789016: N = 9 x 12 + 9 = 117, x(57) = 11 + 456
      {"2 of 5 parcel post",
       CODE25iP,
       "12345678901",
       "",
       {{"12.34567   8901   6", 467, 463}},
       "12.34567   8901   6"},
      // 12344: N = 23 bits x 4 = 92, x(45) = 11 + 360
      {"MSI", MSI_Plessey, "1234", "", {{"12344", 371, 463}}, "12344"},
      // 7 symbol characters: N = 6 x 11 + 13 = 79, x(38) = 11 + 304
      {"Code 128 B", CODE128_B, "4711", "", {{"4711", 315, 463}}, nullptr},
      // 105 47 101 17 check stop: N = 68, x(33) = 11 + 264
      {"Code 128 C odd", CODE128_C, "471", "", {{"471", 275, 463}}, nullptr},
      // set-A control characters show as spaces; N = 57, x(27) = 11 + 216
      {"Code 128 A controls", CODE128_A, "ab", "", {{"  ", 227, 463}}, nullptr},
      // FNC1 first shows as a space; 105 102 12 check stop: N = 57
      {"Code 128 C FNC1",
       CODE128_C,
       "\x86"
       "12",
       "",
       {{" 12", 227, 463}},
       nullptr},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    TLLBarcode Barcode = MakeBarcode(Row.Type, Row.Caption, Row.Addon);
    TRecordingCanvas Canvas = MakeCanvas();
    TSize Size;
    Barcode.Draw(Canvas, 11, 13, Size);
    const std::vector<TRecordedCall> Texts = Canvas.CallsOf(TCallKind::TextOut);
    ASSERT_EQ(Texts.size(), Row.Expected.size());
    for (std::size_t Index = 0; Index < Texts.size(); ++Index) {
      SCOPED_TRACE("string " + std::to_string(Index));
      EXPECT_EQ(Texts[Index].Text, Row.Expected[Index].Text);
      EXPECT_EQ(Texts[Index].X, Row.Expected[Index].X);
      EXPECT_EQ(Texts[Index].Y, Row.Expected[Index].Y);
      EXPECT_EQ(Texts[Index].Align, TA_TOP | TA_CENTER);
      EXPECT_EQ(Texts[Index].Font.Escapement, 0);
    }
    if (Row.SymbolAfter != nullptr) {
      EXPECT_STREQ(Barcode.Symbol, Row.SymbolAfter);
    }
  }
}

TEST(DrawText, FontHeightFollowsBarHeightAndScaling) {
  struct Case {
    const char* Name;
    btCodeTypes Type;
    std::int32_t Dpi;
    btCodeSizes Step;
    bool Zoom;
    std::int32_t Fontscaling;
    std::int32_t F;
  };
  const Case Cases[] = {
      // L = 594: 594 x 0.18 = 106.92
      {"EAN-13 100 %", EAN_13, 600, SC2, false, 100, 107},
      {"EAN-13 200 %", EAN_13, 600, SC2, false, 200, 214},  // 213.84
      {"EAN-13 20 %", EAN_13, 600, SC2, false, 20, 21},     // 21.38
      // L = 450: 450 x 74.24 / 56.24 = 594.03, x 0.18 = 106.92
      {"EAN-8 100 %", EAN_8, 600, SC2, false, 100, 107},
      {"EAN-8 200 %", EAN_8, 600, SC2, false, 200, 214},  // 213.85
      {"EAN-8 20 %", EAN_8, 600, SC2, false, 20, 21},     // 21.38
      // L = round(74.24 x 0.445 x 3.7795 = 124.86) = 125: 125 x 0.18 = 22.5, to even 22
      {"EAN-13 96 dpi SC5 zoom, a half", EAN_13, 96, SC5, true, 100, 22},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    TLLBarcode Barcode = MakeBarcode(Row.Type, "4711");
    Barcode.Params.ModuleWidth = Row.Step;
    Barcode.Params.ZoomSize = Row.Zoom;
    Barcode.Params.Fontscaling = Row.Fontscaling;
    TRecordingCanvas Canvas = MakeCanvas(Row.Dpi);
    TSize Size;
    Barcode.Draw(Canvas, 0, 0, Size);
    // The surface keeps the face and height that the text was measured with.
    EXPECT_EQ(Canvas.FontHeight(), Row.F);
    EXPECT_EQ(Canvas.FontName(), "Arial");
    const std::vector<TRecordedCall> Fonts = Canvas.CallsOf(TCallKind::CreateFont);
    ASSERT_FALSE(Fonts.empty());
    for (const TRecordedCall& Font : Fonts) {
      EXPECT_EQ(Font.Font.Height, Row.F);
      EXPECT_EQ(Font.Font.FaceName, "Arial");
    }
  }
}

TEST(DrawText, EachStringHasAFontOfItsOwnWithTheFaceCutTo31Characters) {
  TLLBarcode Barcode = MakeBarcode(EAN_13, "123456789012");
  Barcode.Params.Fontname = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij";  // 36 characters
  TRecordingCanvas Canvas = MakeCanvas();
  TSize Size;
  Barcode.Draw(Canvas, 0, 0, Size);
  EXPECT_EQ(Canvas.FontName(), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij");
  const std::vector<TRecordedCall> Fonts = Canvas.CallsOf(TCallKind::CreateFont);
  const std::vector<TRecordedCall> Texts = Canvas.CallsOf(TCallKind::TextOut);
  ASSERT_EQ(Fonts.size(), 3u);
  ASSERT_EQ(Texts.size(), 3u);
  for (std::size_t Index = 0; Index < Texts.size(); ++Index) {
    EXPECT_EQ(Fonts[Index].Font.FaceName, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
    // The string is written in the font created for it.
    EXPECT_EQ(Texts[Index].Font.FaceName, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
  }
  EXPECT_EQ(Canvas.CallsOf(TCallKind::DeleteFont).size(), 3u);
  EXPECT_EQ(Canvas.LiveFontCount(), 0u);
  EXPECT_EQ(Canvas.SelectedFont(), TRecordingCanvas::SurfaceFont);
}

TEST(DrawText, HumanReadableOffWritesNothing) {
  TLLBarcode Barcode = MakeBarcode(EAN_13, "123456789012", "12");
  Barcode.Params.HumanReadable = false;
  TRecordingCanvas Canvas = MakeCanvas();
  TSize Size;
  Barcode.Draw(Canvas, 0, 0, Size);
  EXPECT_FALSE(Canvas.FilledRects().empty());
  EXPECT_TRUE(Canvas.CallsOf(TCallKind::TextOut).empty());
  EXPECT_TRUE(Canvas.CallsOf(TCallKind::CreateFont).empty());
}

TEST(DrawText, ParcelPostGrouping) {
  struct Case {
    const char* Text;
    std::int32_t IdentSplit;
    const char* Expected;
  };
  const Case Cases[] = {
      // 5 . 3 . 3 . 2, three spaces, the last
      {"12345678901234", 7, "12345.678.901.23   4"},
      // 2 . characters 3..7, three spaces, 8..11, three spaces, the last
      {"123456789012", 7, "12.34567   8901   2"},
      // characters 3..4 and 5..11
      {"123456789012", 4, "12.34   5678901   2"},
      {"1234567890", 7, "1234567890"},
      {"1234567890123", 7, "1234567890123"},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Text);
    TLLBarcode Barcode;
    Barcode.Params.IdentSplit = Row.IdentSplit;
    char Text[SymbolCapacity] = {};
    std::strcpy(Text, Row.Text);
    Barcode.FormatCode25iPText(Text);
    EXPECT_STREQ(Text, Row.Expected);
  }
}

}  // namespace
