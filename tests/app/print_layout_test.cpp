// The two printed layouts, on a recorded page: every position in millimetres from the
// paper's edges at the printer's own resolution.
#include <gtest/gtest.h>

#include <vector>

#include "Barcode.h"
#include "Printing.h"
#include "RecordingCanvas.h"

namespace {

class TRecordingPage : public TPrintPage {
 public:
  TRecordingPage(TResolution Resolution, QPoint Offset) : FOffset(Offset) {
    FCanvas.SetResolution(Resolution);
    FCanvas.SetFixedTextHeight(LineHeight);
  }
  TCanvas& Canvas() override { return FCanvas; }
  QPoint PrintingOffset() const override { return FOffset; }
  void SetViewportOrigin(QPoint Origin) override { ViewportOrigins.push_back(Origin); }
  void SetFontInPoints(const std::string& Face, int Points) override {
    Fonts.push_back(Face + " " + std::to_string(Points));
  }

  static constexpr std::int32_t LineHeight = 50;
  TRecordingCanvas FCanvas;
  std::vector<QPoint> ViewportOrigins;
  std::vector<std::string> Fonts;

 private:
  QPoint FOffset;
};

TEST(PrintLayout, CurrentBarcodeLies50mmFromTheLeftAnd60mmFromTheTopOfThePaper) {
  const struct {
    const char* Name;
    TResolution Resolution;
    std::int32_t Left, Top;
  } Cases[] = {
      // 50 mm = 50 * 600 / 25.4 = 1181.1; 60 mm = 1417.3.
      {"600 x 600", {600, 600}, 1181, 1417},
      // Down at 300 per inch: 60 mm = 708.7.
      {"600 x 300", {600, 300}, 1181, 709},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TBarcode Barcode;  // Code 128 starts with a bar at its origin
    Barcode.setBar_CodeType(CODE128_C);
    Barcode.setBar_Caption("0123456789");
    TRecordingPage Page(Case.Resolution, QPoint(100, 120));
    PrintCurrentBarcodeOn(Page, Barcode);
    ASSERT_EQ(Page.ViewportOrigins.size(), 1u);
    EXPECT_EQ(Page.ViewportOrigins.front(), QPoint(-100, -120));
    const std::vector<TRect> Bars = Page.FCanvas.FilledRects();
    ASSERT_FALSE(Bars.empty());
    EXPECT_EQ(Bars.front().Left, Case.Left);
    EXPECT_EQ(Bars.front().Top, Case.Top);
  }
}

TEST(PrintLayout, TestPageCaptionsAndBarcodesStepDownTheLeftMargin) {
  const struct {
    const char* Name;
    TResolution Resolution;
    std::int32_t Margin;  // 25 mm across and down
    std::int32_t MarginDown;
    std::int32_t Gap;  // 10 mm down
  } Cases[] = {
      // 25 mm = 590.55 -> 591, 10 mm = 236.2 -> 236.
      {"600 x 600", {600, 600}, 591, 591, 236},
      // At 300 per inch down: 25 mm = 295.3 -> 295, 10 mm = 118.1 -> 118.
      {"600 x 300", {600, 300}, 591, 295, 118},
  };
  const char* Captions[] = {"EAN-8-Demo:", "EAN-13-Demo:", "UPC-A-Demo:",
                            "UPC-E-Demo:", "Code 39-Demo:", "Code 2/5 interleaved-Demo:"};
  const btCodeTypes Types[] = {EAN_8, EAN_13, UPC_A, UPC_E, CODE39, CODE25i};

  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TBarcode Temporary;
    Temporary.setBar_Caption("471112");
    TRecordingPage Page(Case.Resolution, QPoint(100, 120));
    PrintTestPageOn(Page, Temporary);
    EXPECT_EQ(Page.Fonts, std::vector<std::string>{"Arial 12"});

    const std::vector<TRecordedCall> Texts = Page.FCanvas.CallsOf(TCallKind::TextOut);
    std::vector<TRecordedCall> CaptionCalls;
    for (const TRecordedCall& Call : Texts) {
      if (Call.Text.find("-Demo:") != std::string::npos) CaptionCalls.push_back(Call);
    }
    ASSERT_EQ(CaptionCalls.size(), 6u);

    std::int32_t ExpectedY = Case.MarginDown;
    for (int Row = 0; Row < 6; ++Row) {
      SCOPED_TRACE(Captions[Row]);
      EXPECT_EQ(CaptionCalls[Row].Text, Captions[Row]);
      EXPECT_EQ(CaptionCalls[Row].X, Case.Margin);
      EXPECT_EQ(CaptionCalls[Row].Y, ExpectedY);
      // The barcode one line below its caption; its height as the same barcode draws
      // on its own at this resolution.
      TBarcode Alone;
      Alone.setBar_Caption("471112");
      Alone.setBar_CodeType(Types[Row]);
      TRecordingCanvas Measure;
      Measure.SetResolution(Case.Resolution);
      Measure.SetFixedTextHeight(TRecordingPage::LineHeight);
      TSize Size;
      Alone.DrawOnCanvas(Measure, Case.Margin, ExpectedY + TRecordingPage::LineHeight, &Size);
      ExpectedY += TRecordingPage::LineHeight + Size.Height + Case.Gap;
    }
    EXPECT_EQ(Temporary.Bar_CodeType(), CODE25i);
  }
}

// What a layout covers is where it drew: the check against the paper sees every bar.
TEST(PrintLayout, CurrentBarcodeCoversTheRectangleItsBarsAreDrawnIn) {
  TBarcode Barcode;
  Barcode.setBar_CodeType(CODE128_B);
  Barcode.setBar_Caption("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
  TRecordingPage Page({600, 600}, QPoint(100, 120));
  const QRect Covered = PrintCurrentBarcodeOn(Page, Barcode);
  EXPECT_EQ(Covered.topLeft(), QPoint(1181, 1417));
  const std::vector<TRect> Bars = Page.FCanvas.FilledRects();
  ASSERT_FALSE(Bars.empty());
  for (const TRect& Bar : Bars) {
    EXPECT_TRUE(Covered.contains(QRect(QPoint(Bar.Left, Bar.Top), QPoint(Bar.Right - 1, Bar.Bottom - 1))));
  }
}

TEST(PrintLayout, WhatDoesNotFitThePaperIsToldWithBothSizes) {
  const QSizeF A4(210, 297);  // 4960 x 7015 whole dots at 600 dpi
  const struct {
    const char* Name;
    QRect Covered;
    bool TestPage;
    const char* Message;  // nullptr: it fits
  } Cases[] = {
      {"fits", QRect(1181, 1417, 3779, 600), false, nullptr},
      // 1181 + 4492 = 5673 dots: 713 past the 4960.
      {"past the right edge", QRect(1181, 1417, 4492, 612), false,
       "The barcode is 190.2 × 25.9 mm and at 50, 60 mm runs 30.18 mm past the right edge of the 210 × 297 mm "
       "paper; nothing was printed."},
      {"larger than the paper", QRect(1181, 1417, 5000, 600), false,
       "The barcode is 211.7 × 25.4 mm, larger than the 210 × 297 mm paper; nothing was printed."},
      // 591 + 7000 = 7591 dots: 576 past the 7015.
      {"the test page past the bottom", QRect(591, 591, 3000, 7000), true,
       "The test page takes 127 × 296.3 mm from 25, 25 mm and runs 24.38 mm past the bottom edge of the 210 × "
       "297 mm paper; nothing was printed."},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const std::optional<QString> Overflow = PaperOverflow(Case.Covered, {600, 600}, A4, Case.TestPage);
    if (!Case.Message) {
      EXPECT_EQ(Overflow, std::nullopt);
    } else {
      EXPECT_EQ(Overflow.value_or(QString()).toStdString(), Case.Message);
    }
  }
}

}  // namespace
