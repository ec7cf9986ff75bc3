// GS1-128, ITF-14 and Code 93 drawn through the bitmap path at 300 dpi, in every rotation,
// with the text on, and read back by an independent reader (zxing-cpp). GS1-128 must come
// back as Code 128 with the GS1 symbology identifier "]C1" and the same AI data; the
// reader gives the element string with a GS (0x1D) where an FNC1 separates two fields.
// ITF-14 comes back as ITF with "]I1": the reader found a valid modulo-10 check digit.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "BarLL.h"
#include "BitmapRender.h"
#include "Decode.h"
#include "GuiApplication.h"

namespace {

constexpr int BitmapMargin = 10;
constexpr int Dpi = 300;

struct TCase {
  const char* Name;
  btCodeTypes CodeType;
  std::string Caption;
  const char* Format;      // the reader's name of the symbology
  std::string Expected;    // the reader's text
  const char* Identifier;  // the reader's symbology identifier
};

const std::string GS = "\x1D";

const TCase Cases[] = {
    // FNC1 after the batch (10), a field of no fixed length, before the serial (21).
    {"GS1-128 GTIN, date, batch", GS1_128, "(01)09501101530003(17)250101(10)ABC123", "Code128",
     "010950110153000317250101" "10ABC123", "]C1"},
    {"GS1-128 batch then serial", GS1_128, "(10)ABC(21)12345", "Code128",
     "10ABC" + GS + "2112345", "]C1"},
    {"GS1-128 SSCC", GS1_128, "(00)009501101000000001", "Code128", "00009501101000000001", "]C1"},
    // 1540014128876: 1*3+5+4*3+0+0+1+4*3+1+2*3+8+8*3+7+6*3 = 97 -> check digit 3.
    {"ITF-14 from 13 digits", ITF_14, "1540014128876", "ITF", "15400141288763", "]I1"},
    {"ITF-14 with its check digit", ITF_14, "15400141288763", "ITF", "15400141288763", "]I1"},
    {"Code 93 capitals and digits", CODE93, "TEST93", "Code93", "TEST93", "]G0"},
    // Lower case, @ and the other shifted characters read back as themselves.
    {"Code 93 full ASCII", CODE93, "Code 93: a@b!{~}", "Code93", "Code 93: a@b!{~}", "]G0"},
};

constexpr btCodeRotate Rotations[] = {rotate_000, rotate_090, rotate_180, rotate_270};

TEST(NewSymbologyScan, ReaderDecodesEveryRotationAt300Dpi) {
  EnsureGuiApplication();
  for (const TCase& Case : Cases) {
    for (const btCodeRotate Rotation : Rotations) {
      SCOPED_TRACE(std::string(Case.Name) + ", rotation " + std::to_string(90 * Rotation));
      TLLBarcode Barcode;
      Barcode.Params.CodeType = Case.CodeType;
      Barcode.Params.SetCaption(Case.Caption);
      Barcode.Params.HumanReadable = true;
      Barcode.Params.Rotation = Rotation;
      const QImage Image =
          RenderBitmap([&Barcode](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                  TSize& Size) { Barcode.Draw(Canvas, X, Y, Size); },
                       BitmapMargin, {Dpi, Dpi});
      ASSERT_FALSE(Image.isNull());
      const TScanResult Scan = ScanImage(Image, {Case.CodeType, false});
      EXPECT_EQ(Scan.Format, Case.Format);
      EXPECT_EQ(Scan.Text, Case.Expected);
      EXPECT_EQ(Scan.SymbologyIdentifier, Case.Identifier);
    }
  }
}

}  // namespace
