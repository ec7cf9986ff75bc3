// Bar geometry of the linear symbologies on a recording surface with a fixed text height
// (TH = 20). Expected values are worked out by hand from the resolution and the module
// widths; the arithmetic is in each row's comment (Rx = dpi / 25.4 units per mm).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "BarLL.h"
#include "RecordingCanvas.h"

namespace {

constexpr std::int32_t TextHeight = 20;

struct TSetup {
  btCodeTypes Type = EAN_8;
  const char* Caption = "4711";
  std::int32_t Dpi = 600;
  btCodeSizes Step = SC2;
  bool Zoom = false;
  bool HumanReadable = true;
  std::int32_t HeightPercent = 100;
  const char* Addon = "";
};

TLLBarcode MakeBarcode(const TSetup& Setup) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = Setup.Type;
  Barcode.Params.SetCaption(Setup.Caption);
  Barcode.Params.SetCodeAddon(Setup.Addon);
  Barcode.Params.ModuleWidth = Setup.Step;
  Barcode.Params.ZoomSize = Setup.Zoom;
  Barcode.Params.HumanReadable = Setup.HumanReadable;
  Barcode.Params.HeightPercent = Setup.HeightPercent;
  return Barcode;
}

TRecordingCanvas MakeCanvas(std::int32_t DpiX, std::int32_t DpiY) {
  TRecordingCanvas Canvas;
  Canvas.SetResolution({DpiX, DpiY});
  Canvas.SetFixedTextHeight(TextHeight);
  return Canvas;
}

// A fill in the form [Left, Right) x [Top, Bottom), whichever corner came first.
TRect Normalised(const TRect& Rect) {
  const auto Low = [](std::int32_t First, std::int32_t Second) {
    return First <= Second ? First : Second + 1;
  };
  const auto High = [](std::int32_t First, std::int32_t Second) {
    return First <= Second ? Second : First + 1;
  };
  return {Low(Rect.Left, Rect.Right), Low(Rect.Top, Rect.Bottom), High(Rect.Left, Rect.Right),
          High(Rect.Top, Rect.Bottom)};
}

bool SameRect(const TRect& A, const TRect& B) {
  return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
}

std::string Show(const TRect& Rect) {
  return "{" + std::to_string(Rect.Left) + ", " + std::to_string(Rect.Top) + ", " +
         std::to_string(Rect.Right) + ", " + std::to_string(Rect.Bottom) + "}";
}

TEST(DrawGeometry, ModuleWidthPerWidthStep) {
  struct Case {
    const char* Name;
    std::int32_t Dpi;
    bool HighDensity;
    std::array<std::int32_t, 10> M;  // SC0..SC9
  };
  const Case Cases[] = {
      // round(mm x 96 / 25.4): 1.02 1.12 1.25 1.37 1.50- 1.68 1.87 2.06 2.31 2.49
      {"96 dpi", 96, false, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2}},
      // x 11.811: 3.19 3.51 3.90 4.29 4.68 5.26 5.85 6.43 7.20 7.80
      {"300 dpi", 300, false, {3, 4, 4, 4, 5, 5, 6, 6, 7, 8}},
      // x 23.622: 6.38 7.02 7.80 8.57 9.35 10.51 11.69 12.85 14.41 15.59
      {"600 dpi", 600, false, {6, 7, 8, 9, 9, 11, 12, 13, 14, 16}},
      // half width x 3.78: 0.51 .. 1.25
      {"96 dpi high density", 96, true, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      // half width x 11.811: 1.59 1.75 1.95 2.14 2.34 2.63 2.92 3.21 3.60 3.90
      {"300 dpi high density", 300, true, {2, 2, 2, 2, 2, 3, 3, 3, 4, 4}},
      // half width x 23.622 equals full width x 11.811
      {"600 dpi high density", 600, true, {3, 4, 4, 4, 5, 5, 6, 6, 7, 8}},
      // half width x 1.575: 0.21 .. 0.48 round to 0 and are raised to 1; SC9 0.52
      {"40 dpi high density", 40, true, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& Row : Cases) {
    for (int Step = 0; Step < 10; ++Step) {
      SCOPED_TRACE(std::string(Row.Name) + ", SC" + std::to_string(Step));
      TSetup Setup;
      Setup.Step = static_cast<btCodeSizes>(Step);
      TLLBarcode Barcode = MakeBarcode(Setup);
      Barcode.Params.HighDensity = Row.HighDensity;
      TRecordingCanvas Canvas = MakeCanvas(Row.Dpi, Row.Dpi);
      TSize Size;
      Barcode.Draw(Canvas, 0, 0, Size);
      const std::int32_t M = Row.M[static_cast<std::size_t>(Step)];
      // EAN-8 starts with a one-module bar; its 67 modules give W = 66 M + M + 1.
      const std::vector<TRect> Fills = Canvas.FilledRects();
      ASSERT_FALSE(Fills.empty());
      EXPECT_EQ(Fills[0].Right - Fills[0].Left, M);
      EXPECT_EQ(Size.Width, 67 * M + 1);
    }
  }
}

TEST(DrawGeometry, SizeAndBarHeights) {
  struct Case {
    const char* Name;
    TSetup Setup;
    std::int32_t DpiY;
    std::int32_t Q;  // side margin: 10 M for EAN-13, else 0
    std::int32_t W, H;
    std::int32_t GuardBottom;  // below Y
    std::int32_t DataBottom;
  };
  const Case Cases[] = {
      // M = round(0.33 x 3.78) = 1, L = round(74.24) = 74, Q = 10; W = 94 + 10 + 10 + 1 + 1;
      // H = L + 1; data bars round(74 x 0.917 = 67.86) = 68
      {"EAN-13 96 dpi", {EAN_13, "400638133393", 96, SC2, false, false}, 96, 10, 116, 75, 74, 68},
      // M = 8, L = round(56.24 x 8 = 449.92) = 450; W = 66 x 8 + 8 + 1; data round(412.65)
      {"EAN-8 600 dpi", {EAN_8, "4711", 600, SC2, false, false}, 600, 0, 537, 451, 450, 413},
      // L = round(56.24 x 0.33 x 23.622 = 438.41) = 438; W = round(66 x 7.795 = 514.49) + 8 + 1;
      // data round(438 x 0.917 = 401.65) = 402
      {"EAN-8 600 dpi zoom", {EAN_8, "4711", 600, SC2, true, false}, 600, 0, 523, 439, 438, 402},
      // 96 modules, all bars full height: W = 95 x 8 + 8 + 1
      {"Code 39 600 dpi", {CODE39, "4711", 600, SC2, false, false}, 600, 0, 769, 451, 450, 450},
      // units twice as tall as wide: L = round(56.24 x 8 x 300 / 600 = 224.96) = 225;
      // data round(206.33) = 206
      {"EAN-8 600x300 dpi", {EAN_8, "4711", 600, SC2, false, false}, 300, 0, 537, 226, 225, 206},
      // L = round(56.24 x 0.33 x 11.811 = 219.20) = 219, data round(200.82) = 201;
      // W = round(66 x 7.795) + 8 + 1
      {"EAN-8 600x300 dpi zoom",
       {EAN_8, "4711", 600, SC2, true, false},
       300,
       0,
       523,
       220,
       219,
       201},
      // M = round(0.297 x 28.346 = 8.42) = 8, Q = 80, L = round(74.24 x 8.419 = 625.02) = 625;
      // x(94) = round(94 x 8.419 = 791.38) = 791, W = 791 + 80 + 80 + 8 + 1;
      // H = 20 + round(625 x 0.9336 = 583.5, even: 584) + 1; data round(573.13) = 573
      {"EAN-13 720 dpi zoom, text",
       {EAN_13, "400638133393", 720, SC1, true, true},
       720,
       80,
       960,
       605,
       625,
       573},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    TLLBarcode Barcode = MakeBarcode(Row.Setup);
    TRecordingCanvas Canvas = MakeCanvas(Row.Setup.Dpi, Row.DpiY);
    TSize Size;
    Barcode.Draw(Canvas, 7, 3, Size);
    EXPECT_EQ(Size.Width, Row.W);
    EXPECT_EQ(Size.Height, Row.H);
    const std::vector<TRect> Fills = Canvas.FilledRects();
    ASSERT_GE(Fills.size(), 3u);
    // Fill 0 is a start bar (EAN guard 101 or a Code 39 start bar), fill 2 the first data bar.
    EXPECT_EQ(Fills[0].Left, 7 + Row.Q);
    EXPECT_EQ(Fills[0].Top, 3);
    EXPECT_EQ(Fills[0].Bottom, 3 + Row.GuardBottom);
    EXPECT_EQ(Fills[2].Top, 3);
    EXPECT_EQ(Fills[2].Bottom, 3 + Row.DataBottom);
  }
}

TEST(DrawGeometry, ZoomSizePlacesModulesAtTheirPhysicalEdges) {
  // 600 dpi, SC2: one module is 0.33 x 23.622 = 7.795 units. EAN-8 4711 has bars at modules
  // 0, 2 (start guard) and 66 (end guard).
  TLLBarcode Barcode = MakeBarcode({EAN_8, "4711", 600, SC2, true, false});
  TRecordingCanvas Canvas = MakeCanvas(600, 600);
  TSize Size;
  Barcode.Draw(Canvas, 5, 0, Size);
  const std::vector<TRect> Fills = Canvas.FilledRects();
  ASSERT_GE(Fills.size(), 3u);
  // x(0) = 5; x(2) = round(15.59) + 5 = 21; x(66) = round(514.49) + 5 = 519; each one-module
  // bar is round(7.795) = 8 wide.
  EXPECT_EQ(Fills.front().Left, 5);
  EXPECT_EQ(Fills.front().Right, 13);
  EXPECT_EQ(Fills[1].Left, 21);
  EXPECT_EQ(Fills[1].Right, 29);
  EXPECT_EQ(Fills.back().Left, 519);
  EXPECT_EQ(Fills.back().Right, 527);
}

// The fills, read back module by module, must give the published bar pattern, with one
// fill per dark run.
TEST(DrawGeometry, FillsReproduceTheModulePattern) {
  struct Case {
    const char* Name;
    TSetup Setup;
    std::int32_t M, Q;  // hand: round(mm x Rx); Q = 10 M for EAN-13 and UPC-A
    std::string Modules;
  };
  // Patterns from the GS1 number sets A, B, C and guards (EAN-13 4006381333931: leading 4,
  // parities ABAABB; UPC-E 1234565: parities BAABBA; add-on 12: 12 mod 4 = 0, AA).
  const std::string Ean8 = "1010100011011101100110010011001010101110010111001011100101000100101";
  const std::string Ean13 =
      "1010001101010011101011110111101000100101100110101010000101000010100001011101001000010110"
      "0110101";
  const Case Cases[] = {
      // 0.33 x 3.78 = 1.25
      {"EAN-8 96 dpi", {EAN_8, "4711", 96}, 1, 0, Ean8},
      // 0.445 x 23.622 = 10.51
      {"EAN-8 600 dpi SC5", {EAN_8, "4711", 600, SC5}, 11, 0, Ean8},
      // 0.33 x 11.811 = 3.90
      {"EAN-13 300 dpi", {EAN_13, "400638133393", 300}, 4, 40, Ean13},
      {"UPC-A 600 dpi",
       {UPC_A, "03600029145", 600},
       8,
       80,
       "1010001101011110101011110001101000110100011010101011011001110100110011010111001001110110"
       "1100101"},
      {"UPC-E 300 dpi",
       {UPC_E, "123456", 300},
       4,
       0,
       "101011001100100110111101001110101110010101111010101"},
      // gap of 9 spaces, add-on guard 1011, 1 (A) 0011001, separator 01, 2 (A) 0010011, space
      {"EAN-13 with add-on 12",
       {EAN_13, "400638133393", 300, SC2, false, true, 100, "12"},
       4,
       40,
       Ean13 + "000000000" + "1011" + "0011001" + "01" + "0010011" + "0"},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    TLLBarcode Barcode = MakeBarcode(Row.Setup);
    TRecordingCanvas Canvas = MakeCanvas(Row.Setup.Dpi, Row.Setup.Dpi);
    TSize Size;
    const std::int32_t X = 3;
    Barcode.Draw(Canvas, X, 9, Size);
    // W = (N - 1) M + 2 Q + M + 1
    ASSERT_EQ((Size.Width - 2 * Row.Q - 1) % Row.M, 0);
    std::string Read((Size.Width - 2 * Row.Q - 1) / Row.M, '0');
    const std::vector<TRect> Fills = Canvas.FilledRects();
    for (const TRect& Fill : Fills) {
      SCOPED_TRACE(Show(Fill));
      ASSERT_EQ((Fill.Left - X - Row.Q) % Row.M, 0);
      ASSERT_EQ((Fill.Right - Fill.Left) % Row.M, 0);
      const std::int32_t First = (Fill.Left - X - Row.Q) / Row.M;
      const std::int32_t Count = (Fill.Right - Fill.Left) / Row.M;
      ASSERT_GE(First, 0);
      ASSERT_LE(First + Count, static_cast<std::int32_t>(Read.size()));
      std::fill_n(Read.begin() + First, Count, '1');
    }
    EXPECT_EQ(Read, Row.Modules);
    std::size_t DarkRuns = 0;
    for (std::size_t Index = 0; Index < Row.Modules.size(); ++Index) {
      if (Row.Modules[Index] == '1' && (Index == 0 || Row.Modules[Index - 1] == '0')) ++DarkRuns;
    }
    EXPECT_EQ(Fills.size(), DarkRuns);
  }
}

TEST(DrawGeometry, HeightPercentCutsTheBarsAboutTheirTop) {
  struct Case {
    const char* Name;
    TSetup Setup;
    std::int32_t GuardBottom;  // below Y
    std::int32_t DataBottom;
    std::int32_t H;
  };
  const Case Cases[] = {
      // EAN-13 96 dpi: L = 74, data 68 (extension 6); H = 20 + round(69.086 - K) + 1
      {"EAN-13 100 %", {EAN_13, "400638133393", 96, SC2, false, true, 100}, 74, 68, 90},
      // K = -74: guard 148, data 142; H = 20 + round(143.086) + 1
      {"EAN-13 200 %", {EAN_13, "400638133393", 96, SC2, false, true, 200}, 148, 142, 164},
      // K = 74 x 80 / 100 = 59.2 -> 59: guard 15, data 9; H = 20 + round(10.086) + 1
      {"EAN-13 20 %", {EAN_13, "400638133393", 96, SC2, false, true, 20}, 15, 9, 31},
      // EAN-13 300 dpi: M = 4, L = round(74.24 x 4 = 296.96) = 297, data round(272.35) = 272;
      // K = 297 x 50 / 100 = 148.5, away from zero 149; H = 20 + round(277.28 - 149) + 1
      {"EAN-13 50 %, half unit cut",
       {EAN_13, "400638133393", 300, SC2, false, true, 50},
       148,
       123,
       149},
      // K = -148.5 -> -149; H = 20 + round(277.28 + 149) + 1
      {"EAN-13 150 %, half unit",
       {EAN_13, "400638133393", 300, SC2, false, true, 150},
       446,
       421,
       447},
      // Code 39 600 dpi: L = 450, every bar full; K = 360; H = 20 + 90 + 1
      {"Code 39 20 %", {CODE39, "4711", 600, SC2, false, true, 20}, 90, 90, 111},
      // K = -450; H = 20 + 900 + 1
      {"Code 39 200 %", {CODE39, "4711", 600, SC2, false, true, 200}, 900, 900, 921},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    TLLBarcode Barcode = MakeBarcode(Row.Setup);
    TRecordingCanvas Canvas = MakeCanvas(Row.Setup.Dpi, Row.Setup.Dpi);
    TSize Size;
    Barcode.Draw(Canvas, 0, 5, Size);
    const std::vector<TRect> Fills = Canvas.FilledRects();
    ASSERT_GE(Fills.size(), 3u);
    EXPECT_EQ(Fills[0].Top, 5);
    EXPECT_EQ(Fills[0].Bottom, 5 + Row.GuardBottom);
    EXPECT_EQ(Fills[2].Top, 5);
    EXPECT_EQ(Fills[2].Bottom, 5 + Row.DataBottom);
    EXPECT_EQ(Size.Height, Row.H);
  }
}

TEST(DrawGeometry, WidthReduceNarrowsOnlyBarsOfSeveralUnitsPerModule) {
  struct Case {
    const char* Name;
    std::int32_t Dpi;
    btCodeSizes Step;
    bool Zoom;
    std::int32_t Narrowing;
  };
  const Case Cases[] = {
      {"M = 1", 96, SC2, false, 0},   // 0.33 x 3.78 = 1.25
      {"M = 2", 96, SC5, false, 1},   // 0.445 x 3.78 = 1.68
      {"M = 4", 300, SC2, false, 1},  // 0.33 x 11.81 = 3.90
      // M = 1 although a 3-module run is round(3 x 1.247) = 4 units wide
      {"M = 1 zoom", 96, SC2, true, 0},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    std::vector<TRect> Fills[2];
    for (int Reduce = 0; Reduce < 2; ++Reduce) {
      TLLBarcode Barcode = MakeBarcode({EAN_8, "4711", Row.Dpi, Row.Step, Row.Zoom});
      Barcode.Params.WidthReduce = Reduce != 0;
      TRecordingCanvas Canvas = MakeCanvas(Row.Dpi, Row.Dpi);
      TSize Size;
      Barcode.Draw(Canvas, 0, 0, Size);
      Fills[Reduce] = Canvas.FilledRects();
    }
    ASSERT_EQ(Fills[0].size(), Fills[1].size());
    for (std::size_t Index = 0; Index < Fills[0].size(); ++Index) {
      TRect Expected = Fills[0][Index];
      Expected.Right -= Row.Narrowing;
      EXPECT_TRUE(SameRect(Fills[1][Index], Expected))
          << Index << ": " << Show(Fills[1][Index]) << " expected " << Show(Expected);
    }
  }
}

TEST(DrawGeometry, AddonBarsStartBelowTheAddonDigits) {
  for (const bool HumanReadable : {true, false}) {
    SCOPED_TRACE(HumanReadable ? "text on" : "text off");
    // 600 dpi: M = 8, Q = 80, L = round(74.24 x 8) = 594; add-on from module 104 at
    // x = 7 + 80 + 832 = 919, its bars from Y + TH + M = 3 + 28 to Y + L = 597.
    TLLBarcode Barcode =
        MakeBarcode({EAN_13, "400638133393", 600, SC2, false, HumanReadable, 100, "12"});
    TRecordingCanvas Canvas = MakeCanvas(600, 600);
    TSize Size;
    Barcode.Draw(Canvas, 7, 3, Size);
    // W = x(124) + Q - X + M + 1 = 992 + 80 + 80 + 8 + 1
    EXPECT_EQ(Size.Width, 1161);
    std::size_t AddonFills = 0;
    for (const TRect& Fill : Canvas.FilledRects()) {
      SCOPED_TRACE(Show(Fill));
      if (Fill.Left >= 919) {
        ++AddonFills;
        EXPECT_EQ(Fill.Top, 31);
        EXPECT_EQ(Fill.Bottom, 597);
      } else {
        EXPECT_EQ(Fill.Top, 3);
      }
    }
    // 1011, 0011001, 01, 0010011: seven dark runs
    EXPECT_EQ(AddonFills, 7u);
  }
}

TEST(DrawGeometry, RotationTurnsBarsTextAndSize) {
  // EAN-8 4711 at 96 dpi: M = 1, L = round(56.24) = 56, W = 66 + 1 + 1 = 68,
  // H = 20 + round(56 x 0.9336 = 52.28) + 1 = 73. Origin (5, 7).
  // Module 0 unrotated: [5, 6) x [7, 63). First text: x(17) = 22, T1 = 7 + round(51.35) = 58,
  // so (dx, dy) = (17, 51).
  struct Case {
    btCodeRotate Rotation;
    std::int32_t Width, Height;
    TRect ModuleZero;  // as a box [Left, Right) x [Top, Bottom)
    std::int32_t TextX, TextY;
    std::int32_t Escapement;
  };
  const Case Cases[] = {
      {rotate_000, 68, 73, {5, 7, 6, 63}, 22, 58, 0},
      // columns [X + 0, X + 56), rows [Y + W - 1, Y + W); text (X + dy, Y + W - dx)
      {rotate_090, 73, 68, {5, 74, 61, 75}, 56, 58, 900},
      // columns [X + W - 1, X + W), rows [Y + H - 56, Y + H); text (X + W - dx, Y + H - dy)
      {rotate_180, 68, 73, {72, 24, 73, 80}, 56, 29, 1800},
      // columns [X + H - 56, X + H), rows [Y, Y + 1); text (X + H - dy, Y + dx)
      {rotate_270, 73, 68, {22, 7, 78, 8}, 27, 24, 2700},
  };
  std::size_t UnrotatedFills = 0;
  for (const Case& Row : Cases) {
    SCOPED_TRACE("rotation " + std::to_string(Row.Rotation));
    TLLBarcode Barcode = MakeBarcode({EAN_8, "4711", 96});
    Barcode.Params.Rotation = Row.Rotation;
    TRecordingCanvas Canvas = MakeCanvas(96, 96);
    TSize Size;
    Barcode.Draw(Canvas, 5, 7, Size);
    EXPECT_EQ(Size.Width, Row.Width);
    EXPECT_EQ(Size.Height, Row.Height);

    const std::vector<TRect> Fills = Canvas.FilledRects();
    ASSERT_FALSE(Fills.empty());
    if (Row.Rotation == rotate_000) UnrotatedFills = Fills.size();
    EXPECT_EQ(Fills.size(), UnrotatedFills);
    EXPECT_TRUE(SameRect(Normalised(Fills[0]), Row.ModuleZero)) << Show(Fills[0]);
    // Nothing may fall outside the reported box, which a control of exactly that size shows.
    for (const TRect& Fill : Fills) {
      const TRect Box = Normalised(Fill);
      EXPECT_TRUE(Box.Left >= 5 && Box.Right <= 5 + Size.Width && Box.Top >= 7 &&
                  Box.Bottom <= 7 + Size.Height)
          << Show(Fill);
    }

    const std::vector<TRecordedCall> Texts = Canvas.CallsOf(TCallKind::TextOut);
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_EQ(Texts[0].Text, "4711");
    EXPECT_EQ(Texts[0].X, Row.TextX);
    EXPECT_EQ(Texts[0].Y, Row.TextY);
    EXPECT_EQ(Texts[0].Font.Escapement, Row.Escapement);
  }
}

TEST(DrawGeometry, ZeroResolutionDrawsAtTheScreenResolution) {
  struct Case {
    const char* Name;
    btCodeTypes Type;
    const char* Caption;
    TResolution Reported;
  };
  const Case Cases[] = {
      {"no horizontal resolution", EAN_13, "400638133393", {0, 600}},
      {"no vertical resolution", CODE128_B, "4711", {600, 0}},
      {"postal, none at all", Postnet, "1234", {0, 0}},
  };
  // An unusual, anisotropic screen, so that a mix of device and screen values shows.
  const TResolution Screen{120, 72};
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    TLLBarcode Barcode = MakeBarcode({Row.Type, Row.Caption});
    TRecordingCanvas Blind = MakeCanvas(Row.Reported.X, Row.Reported.Y);
    Blind.SetScreenResolution(Screen);
    TRecordingCanvas Reference = MakeCanvas(Screen.X, Screen.Y);
    TSize BlindSize;
    TSize ReferenceSize;
    Barcode.Draw(Blind, 2, 4, BlindSize);
    Barcode.Draw(Reference, 2, 4, ReferenceSize);
    EXPECT_EQ(BlindSize.Width, ReferenceSize.Width);
    EXPECT_EQ(BlindSize.Height, ReferenceSize.Height);
    const std::vector<TRect> BlindFills = Blind.FilledRects();
    const std::vector<TRect> ReferenceFills = Reference.FilledRects();
    ASSERT_EQ(BlindFills.size(), ReferenceFills.size());
    for (std::size_t Index = 0; Index < BlindFills.size(); ++Index) {
      EXPECT_TRUE(SameRect(BlindFills[Index], ReferenceFills[Index])) << Index;
    }
    const std::vector<TRecordedCall> BlindTexts = Blind.CallsOf(TCallKind::TextOut);
    const std::vector<TRecordedCall> ReferenceTexts = Reference.CallsOf(TCallKind::TextOut);
    ASSERT_EQ(BlindTexts.size(), ReferenceTexts.size());
    for (std::size_t Index = 0; Index < BlindTexts.size(); ++Index) {
      EXPECT_EQ(BlindTexts[Index].X, ReferenceTexts[Index].X);
      EXPECT_EQ(BlindTexts[Index].Y, ReferenceTexts[Index].Y);
      EXPECT_EQ(BlindTexts[Index].Font.Height, ReferenceTexts[Index].Font.Height);
    }
  }
}

// Bars are solid black whatever brush the caller had, and the caller gets its brush and
// text alignment back, also when the encoder refuses the text.
TEST(DrawGeometry, SurfaceStateIsRestored) {
  struct Case {
    const char* Name;
    btCodeTypes Type;
    std::string Caption;
    const char* Addon;
    const char* Error;  // nullptr: draws
  };
  const Case Cases[] = {
      {"EAN-13 with add-on", EAN_13, "400638133393", "12", nullptr},
      {"Code 128 B", CODE128_B, "4711", "", nullptr},
      {"POSTNET", Postnet, "1234", "", nullptr},
      {"FIM", Postnet_FIM, "B", "", nullptr},
      {"Code 128 B with byte 233", CODE128_B, "47\xE9", "", "RovizIZ: Code128 error"},
      {"EAN-13 with a 3-digit add-on", EAN_13, "400638133393", "123", "BarLL: Wrong Addoncode"},
  };
  constexpr TColor CallerBrush = 0x00336699;
  constexpr std::uint32_t CallerAlign = TA_BASELINE | TA_RIGHT;
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    TLLBarcode Barcode = MakeBarcode({Row.Type, Row.Caption.c_str()});
    Barcode.Params.SetCodeAddon(Row.Addon);
    TRecordingCanvas Canvas = MakeCanvas(300, 300);
    Canvas.SetBrushColor(CallerBrush);
    Canvas.SetBrushStyle(TBrushStyle::bsClear);
    Canvas.SetTextAlign(CallerAlign);
    Canvas.ClearLog();
    TSize Size{-1, -2};

    if (Row.Error != nullptr) {
      try {
        Barcode.Draw(Canvas, 0, 0, Size);
        ADD_FAILURE() << "no error";
      } catch (const EOverflow& Error) {
        EXPECT_STREQ(Error.what(), Row.Error);
      }
      EXPECT_TRUE(Canvas.CallsOf(TCallKind::FillRect).empty());
      EXPECT_TRUE(Canvas.CallsOf(TCallKind::TextOut).empty());
      EXPECT_EQ(Size.Width, -1);
      EXPECT_EQ(Size.Height, -2);
    } else {
      Barcode.Draw(Canvas, 0, 0, Size);
      const std::vector<TRecordedCall> Fills = Canvas.CallsOf(TCallKind::FillRect);
      EXPECT_FALSE(Fills.empty());
      for (const TRecordedCall& Fill : Fills) {
        EXPECT_EQ(Fill.Color, clBlack);
        EXPECT_EQ(Fill.Style, TBrushStyle::bsSolid);
      }
      const std::vector<TRecordedCall> Texts = Canvas.CallsOf(TCallKind::TextOut);
      EXPECT_FALSE(Texts.empty());
      for (const TRecordedCall& Text : Texts) EXPECT_EQ(Text.Align, TA_TOP | TA_CENTER);
      EXPECT_EQ(Canvas.BkMode(), TBackgroundMode::Transparent);
      EXPECT_EQ(Canvas.BkColor(), clWhite);
    }
    EXPECT_EQ(Canvas.BrushColor(), CallerBrush);
    EXPECT_EQ(Canvas.BrushStyle(), TBrushStyle::bsClear);
    EXPECT_EQ(Canvas.TextAlign(), CallerAlign);
    EXPECT_EQ(Canvas.SelectedFont(), TRecordingCanvas::SurfaceFont);
    EXPECT_EQ(Canvas.LiveFontCount(), 0u);
  }
}

}  // namespace
