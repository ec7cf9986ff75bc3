// Drawing on surfaces in pixel and metric map modes.
#include <gtest/gtest.h>

#include <cmath>

#include "Barcode.h"
#include "RecordingCanvas.h"

namespace {

TRect FirstBar(const TRecordingCanvas& Canvas) {
  const std::vector<TRect> Bars = Canvas.FilledRects();
  return Bars.empty() ? TRect{} : Bars.front();
}

// Code 128 starts with a bar at module 0 and has no side margin, so its first bar's
// corner is the drawing's origin.
void MakeCode128(TBarcode& Barcode) {
  Barcode.setBar_CodeType(CODE128_B);
  Barcode.setBar_Caption("LoMetric");
}

TEST(LoMetricPrint, PixelModeDrawsExactlyAsDrawOnCanvas) {
  TBarcode Barcode;
  MakeCode128(Barcode);
  TRecordingCanvas Direct, Printed;
  TSize DirectSize, PrintedSize;
  Barcode.DrawOnCanvas(Direct, 40, 50, &DirectSize);
  Barcode.LoMetricPrint(Printed, 40, 50, &PrintedSize);
  EXPECT_EQ(Printed.FilledRects().size(), Direct.FilledRects().size());
  for (std::size_t Index = 0; Index < Direct.FilledRects().size(); ++Index) {
    const TRect A = Direct.FilledRects()[Index], B = Printed.FilledRects()[Index];
    ASSERT_TRUE(A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom);
  }
  EXPECT_EQ(PrintedSize.Width, DirectSize.Width);
  EXPECT_EQ(PrintedSize.Height, DirectSize.Height);
  EXPECT_EQ(Printed.MapMode(), MM_TEXT);
}

TEST(LoMetricPrint, MetricModesPlaceTheDrawingInPrinterPixelsAndReportMetricSizes) {
  // At 600 pixels per inch one LOMETRIC unit is 600 / 254 pixels and one HIMETRIC unit
  // 600 / 2540: 10 mm is 236.22 pixels, 30 mm 708.66.
  const struct {
    const char* Name;
    int Mode;
    std::int32_t X, Y;
    std::int32_t Left, Top;
    long double UnitsPerInch;
  } Cases[] = {
      {"LOMETRIC 10 mm right, 30 mm down", MM_LOMETRIC, 100, -300, 236, 709, 254.0L},
      {"HIMETRIC 10 mm right, 30 mm down", MM_HIMETRIC, 1000, -3000, 236, 709, 2540.0L},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TBarcode Barcode;
    MakeCode128(Barcode);
    TRecordingCanvas Pixels;
    TSize PixelSize;
    Barcode.DrawOnCanvas(Pixels, 0, 0, &PixelSize);

    TRecordingCanvas Page;
    Page.SetMapMode(Case.Mode);
    TSize Reported;
    Barcode.LoMetricPrint(Page, Case.X, Case.Y, &Reported);
    EXPECT_EQ(FirstBar(Page).Left, Case.Left);
    EXPECT_EQ(FirstBar(Page).Top, Case.Top);
    // Drawn in pixels: the fills happen while the surface is in MM_TEXT.
    for (const TRecordedCall& Call : Page.CallsOf(TCallKind::FillRect)) {
      ASSERT_EQ(Call.MapMode, MM_TEXT);
    }
    EXPECT_EQ(Page.MapMode(), Case.Mode);
    // Extents go back into metric units: pixels / (600 / units per inch).
    EXPECT_EQ(Reported.Width, std::lround(PixelSize.Width * Case.UnitsPerInch / 600));
    EXPECT_EQ(Reported.Height, std::lround(PixelSize.Height * Case.UnitsPerInch / 600));
  }
}

TEST(LoMetricPrint, OtherMapModesAreRefusedBeforeAnythingChanges) {
  for (int Mode : {MM_LOENGLISH, MM_HIENGLISH, MM_TWIPS, MM_ISOTROPIC, MM_ANISOTROPIC}) {
    SCOPED_TRACE(Mode);
    TBarcode Barcode;
    TRecordingCanvas Page;
    Page.SetMapMode(Mode);
    Page.ClearLog();
    TSize Size{-1, -1};
    try {
      Barcode.LoMetricPrint(Page, 0, 0, &Size);
      ADD_FAILURE() << "accepted";
    } catch (const EOverflow& Error) {
      EXPECT_STREQ(Error.what(), "Barcode: Wrong mapmode in \"LoMetricPrint\"");
    }
    EXPECT_TRUE(Page.Log().empty());
    EXPECT_EQ(Page.MapMode(), Mode);
    EXPECT_EQ(Size.Width, -1);
  }
}

TEST(LoMetricPrint, AnEncodingErrorLeavesTheCallersMapModeRestored) {
  TBarcode Barcode;
  Barcode.setBar_CodeType(CODE128_B);
  Barcode.setBar_Caption("caf\xE9");
  TRecordingCanvas Page;
  Page.SetMapMode(MM_LOMETRIC);
  EXPECT_THROW(Barcode.LoMetricPrint(Page, 100, -300), EOverflow);
  EXPECT_EQ(Page.MapMode(), MM_LOMETRIC);
  EXPECT_TRUE(Page.FilledRects().empty());
}

TEST(LoMetricPrint, WithoutASizeItStillDraws) {
  TBarcode Barcode;
  TRecordingCanvas Page;
  Page.SetMapMode(MM_LOMETRIC);
  Barcode.LoMetricPrint(Page, 0, 0);
  EXPECT_FALSE(Page.FilledRects().empty());
}

}  // namespace
