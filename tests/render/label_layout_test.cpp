// A barcode placed on a label: where it goes in units, and what is refused with both
// sizes named, never cut.
#include <gtest/gtest.h>

#include <QImage>
#include <optional>

#include "LabelLayout.h"
#include "RenderJob.h"

namespace {

constexpr TResolution At600{600, 600};

TEST(LabelLayout, PlacesTheBarcodeInWholeUnitsOrRefusesItNamingBothSizes) {
  const TMillimetres Label50x30{50, 30};  // 1181.1 x 708.7 dots at 600 dpi: 1181 x 708 whole
  const struct {
    const char* Name;
    TLabelSettings Label;
    TSize Size;
    TResolution Resolution;
    std::int32_t Left, Top;  // when it fits
    const char* Error;       // when it does not
  } Cases[] = {
      {"exactly the label's whole dots",
       {Label50x30, TLabelPoint{0, 0}},
       {1181, 708},
       At600,
       0,
       0,
       nullptr},
      {"centred, the odd dot to the left and top",
       {Label50x30, std::nullopt},
       {1000, 501},
       At600,
       90,
       103,
       nullptr},
      // 20 mm = 472.4 dots, 2 mm = 47.2.
      {"at its place", {Label50x30, TLabelPoint{20, 2}}, {600, 300}, At600, 472, 47, nullptr},
      {"micrometres",
       {Label50x30, TLabelPoint{1.5, 0.25}},
       {30000, 20000},
       {25400, 25400},
       1500,
       250,
       nullptr},
      {"one dot wider than the label",
       {Label50x30, std::nullopt},
       {1182, 300},
       At600,
       0,
       0,
       "the barcode is 50.04 × 12.7 mm, larger than the 50 × 30 mm label"},
      {"far larger",
       {{100, 50}, std::nullopt},
       {4492, 612},
       At600,
       0,
       0,
       "the barcode is 190.2 × 25.9 mm, larger than the 100 × 50 mm label"},
      // 472 + 800 = 1272 dots: 91 past the 1181.
      {"past the right edge at its place",
       {Label50x30, TLabelPoint{20, 2}},
       {800, 300},
       At600,
       0,
       0,
       "the barcode is 33.9 × 12.7 mm: at 20, 2 mm from the top-left corner it runs 3.85 mm past "
       "the right "
       "edge of the 50 × 30 mm label"},
      // 25 mm = 590.6 -> 591 dots; 591 + 300 = 891: 183 past the 708.
      {"past the bottom edge",
       {Label50x30, TLabelPoint{0, 25}},
       {600, 300},
       At600,
       0,
       0,
       "the barcode is 25.4 × 12.7 mm: at 0, 25 mm from the top-left corner it runs 7.75 mm past "
       "the bottom "
       "edge of the 50 × 30 mm label"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    if (Case.Error) {
      try {
        PlaceOnLabel(Case.Label, Case.Size, Case.Resolution);
        ADD_FAILURE() << "placed";
      } catch (const ELabelOverflow& Error) {
        EXPECT_STREQ(Error.what(), Case.Error);
      }
      continue;
    }
    const TLabelPlacement Placement = PlaceOnLabel(Case.Label, Case.Size, Case.Resolution);
    EXPECT_EQ(Placement.Left, Case.Left);
    EXPECT_EQ(Placement.Top, Case.Top);
    EXPECT_LE(Placement.Left + Case.Size.Width, Placement.PageWidth);
    EXPECT_LE(Placement.Top + Case.Size.Height, Placement.PageHeight);
    // The place in millimetres is the one asked for, or the centred one's dots.
    EXPECT_NEAR(static_cast<double>(Placement.At.X), Case.Left * 25.4 / Case.Resolution.X,
                25.4 / Case.Resolution.X);
    EXPECT_NEAR(static_cast<double>(Placement.Barcode.Width),
                Case.Size.Width * 25.4 / Case.Resolution.X, 1e-9);
  }
}

// What the label measures is the picture the file outputs draw, quiet zones and text
// included: a label would otherwise be refused or placed by another size than it prints.
TEST(LabelLayout, MeasuresTheBarcodeAsTheFileOutputsDrawIt) {
  const auto Params = [](btCodeTypes Type, const char* Text, btCodeRotate Rotation,
                         bool HumanReadable) {
    TBarcodeParams Made;
    Made.CodeType = Type;
    Made.SetCaption(Text);
    Made.Rotation = Rotation;
    Made.HumanReadable = HumanReadable;
    return Made;
  };
  TPaperSettings TwoModules;
  TwoModules.QuietZoneModules = 2;
  const struct {
    const char* Name;
    TBarcodeParams Params;
    TPaperSettings Paper;
  } Cases[] = {
      {"EAN-13 with its text", Params(EAN_13, "4006381333931", rotate_000, true), {}},
      {"Code 128 without text, turned", Params(CODE128_B, "mervane", rotate_090, false), {}},
      {"a quiet zone of two modules", Params(CODE39, "LABEL", rotate_000, true), TwoModules},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QImage Drawn =
        QImage::fromData(RenderBarcode({Case.Params, 600, "png", Case.Paper}, At600).Bytes);
    ASSERT_FALSE(Drawn.isNull());
    const TSize Size = PaperDrawingSize(Case.Params, Case.Paper, At600, 600);
    EXPECT_EQ(Size.Width, Drawn.width());
    EXPECT_EQ(Size.Height, Drawn.height());
  }
}

}  // namespace
