// The checked and normalised properties of the barcode control.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Barcode.h"

namespace {

TEST(BarcodeProperties, NewControlHasTheDefaultParametersAndSize) {
  TBarcode Barcode;
  EXPECT_EQ(Barcode.Bar_Caption(), "4711");
  EXPECT_EQ(Barcode.Bar_CodeAddon(), "");
  EXPECT_EQ(Barcode.Bar_CodeType(), EAN_8);
  EXPECT_EQ(Barcode.Bar_ModuleWidth(), SC2);
  EXPECT_EQ(Barcode.Bar_Ratio(), Ratio_3);
  EXPECT_EQ(Barcode.Bar_HeightPercent(), 100);
  EXPECT_EQ(Barcode.Bar_Fontname(), "Arial");
  EXPECT_EQ(Barcode.Bar_Fontscaling(), 100);
  EXPECT_FALSE(Barcode.Bar_WidthReduce());
  EXPECT_FALSE(Barcode.Bar_HighDensity());
  EXPECT_FALSE(Barcode.Bar_ZoomSize());
  EXPECT_EQ(Barcode.Bar_Rotation(), rotate_000);
  EXPECT_TRUE(Barcode.Bar_HumanReadable());
  EXPECT_TRUE(Barcode.AutoSize());
  EXPECT_EQ(Barcode.width(), 69);
  EXPECT_EQ(Barcode.height(), 66);
}

// One integer-valued property with a range: assign, read back.
struct RangeCase {
  const char* Name;
  std::function<void(TBarcode&, int)> Assign;
  std::function<int(const TBarcode&)> Read;
  int Low, High;
  const char* Message;
};

TEST(BarcodeProperties, RangesAcceptBothBoundsAndRefuseOnePastWithTheValueKept) {
  const RangeCase Cases[] = {
      {"Fontscaling", [](TBarcode& B, int V) { B.setBar_Fontscaling(V); },
       [](const TBarcode& B) { return B.Bar_Fontscaling(); }, 20, 200,
       "Bar_Fontscaling must be in the range 20..200!"},
      {"HeightPercent", [](TBarcode& B, int V) { B.setBar_HeightPercent(V); },
       [](const TBarcode& B) { return B.Bar_HeightPercent(); }, 20, 200,
       "Bar_HeightPercent must be in the range 20..200!"},
      {"ModuleWidth", [](TBarcode& B, int V) { B.setBar_ModuleWidth(btCodeSizes(V)); },
       [](const TBarcode& B) { return int(B.Bar_ModuleWidth()); }, 0, 9,
       "Bar_SC_Size must be in the range 0..9!"},
      {"Ratio", [](TBarcode& B, int V) { B.setBar_Ratio(btCodeRatio(V)); },
       [](const TBarcode& B) { return int(B.Bar_Ratio()); }, 0, 1,
       "Bar_Ratio must be in the range 0..1 (Ratio_3 or Ratio_2)!"},
      {"Rotation", [](TBarcode& B, int V) { B.setBar_Rotation(btCodeRotate(V)); },
       [](const TBarcode& B) { return int(B.Bar_Rotation()); }, 0, 3,
       "Bar_Rotate must be in the range rotate_000..rotate_270!"},
  };
  for (const RangeCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TBarcode Barcode;
    for (int Bound : {Case.Low, Case.High}) {
      Case.Assign(Barcode, Bound);
      EXPECT_EQ(Case.Read(Barcode), Bound);
    }
    // The enumerations are one byte: "one below" exists only for the integer ranges.
    std::vector<int> Outside = {Case.High + 1};
    if (Case.Low > 0) Outside.push_back(Case.Low - 1);
    for (int Value : Outside) {
      SCOPED_TRACE(Value);
      try {
        Case.Assign(Barcode, Value);
        ADD_FAILURE() << "accepted";
      } catch (const EOverflow& Error) {
        EXPECT_STREQ(Error.what(), Case.Message);
      }
      EXPECT_EQ(Case.Read(Barcode), Case.High);
    }
  }
}

TEST(BarcodeProperties, CaptionOfFiftyCharactersIsStoredFiftyOneAreRefused) {
  TBarcode Barcode;
  const std::string Fifty(50, '7');
  Barcode.setBar_Caption(Fifty);
  EXPECT_EQ(Barcode.Bar_Caption(), Fifty);
  try {
    Barcode.setBar_Caption(std::string(51, '8'));
    ADD_FAILURE() << "accepted";
  } catch (const EOverflow& Error) {
    EXPECT_STREQ(Error.what(), "String exceeds maximum length");
  }
  EXPECT_EQ(Barcode.Bar_Caption(), Fifty);
}

TEST(BarcodeProperties, CaptionKeepsEveryByte) {
  TBarcode Barcode;
  const std::string Bytes = "A\x83\xE9\xFF" "1";
  Barcode.setBar_Caption(Bytes);
  EXPECT_EQ(Barcode.Bar_Caption(), Bytes);
}

TEST(BarcodeProperties, AddonKeepsDigitsThenFiveTwoOrNone) {
  const struct {
    const char* Assigned;
    const char* Stored;
  } Cases[] = {
      {"12a34", "12"},     // four digits keep two
      {"123456", "12345"}, // six keep five
      {"7", ""},           // one digit is no add-on
      {"", ""},
      {"x5y2", "52"},      // only the digits count
      {"52495", "52495"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Assigned);
    TBarcode Barcode;
    Barcode.setBar_CodeAddon("99");
    Barcode.setBar_CodeAddon(Case.Assigned);
    EXPECT_EQ(Barcode.Bar_CodeAddon(), Case.Stored);
  }
}

}  // namespace
