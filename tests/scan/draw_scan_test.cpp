// Barcodes drawn through the real Qt path (the bitmap output the window and the
// command-line tool use) are read by an independent reader (zxing-cpp), at screen and
// print resolutions, in all four rotations, at several width steps, with the text on.
// The pixels of the bars are also compared with the module array, exactly.
//
// The expected texts are worked out by hand (see encode_scan_test.cpp for the sums); the
// reader's own habits (UPC-E as eight digits, the add-on after a space, Codabar with its
// start and stop letters) are described there too.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTransform>
#include <cmath>
#include <random>
#include <string>

#include "BarLL.h"
#include "BitmapRender.h"
#include "Decode.h"
#include "GuiApplication.h"

namespace {

// The white border the bitmap output puts around every drawing.
constexpr int BitmapMargin = 10;

struct TDrawCase {
  const char* Name;
  btCodeTypes CodeType;
  const char* Caption;
  const char* AddOn;
  btCodeRatio Ratio;
  const char* Format;    // the reader's name of the symbology
  const char* Expected;  // the reader's text, worked out by hand
};

const TDrawCase DrawCases[] = {
    {"EAN-8", EAN_8, "4711000", "", Ratio_3, "EAN-8", "47110007"},
    {"EAN-13", EAN_13, "400638133393", "", Ratio_3, "EAN-13", "4006381333931"},
    {"EAN-13 add-on 2", EAN_13, "400638133393", "12", Ratio_3, "EAN-13", "4006381333931 12"},
    {"EAN-13 add-on 5", EAN_13, "400638133393", "52495", Ratio_3, "EAN-13", "4006381333931 52495"},
    {"UPC-A", UPC_A, "03600029145", "", Ratio_3, "UPC-A", "036000291452"},
    {"UPC-A add-on 5", UPC_A, "72527273070", "12345", Ratio_3, "UPC-A", "725272730706 12345"},
    {"UPC-E", UPC_E, "123456", "", Ratio_3, "UPC-E", "01234565"},
    {"Code 39 ratio 3", CODE39, "abc-1", "", Ratio_3, "Code39", "ABC-1"},
    {"Code 39 ratio 2", CODE39, "CODE 39", "", Ratio_2, "Code39", "CODE 39"},
    {"2 of 5 ratio 3", CODE25i, "12345", "", Ratio_3, "ITF", "123457"},
    {"2 of 5 ratio 2", CODE25i, "1234567890", "", Ratio_2, "ITF", "1234567890"},
    {"2 of 5 parcel", CODE25iP, "56310243031", "", Ratio_3, "ITF", "563102430313"},
    {"2 of 5 parcel 14 digits", CODE25iP, "1234567890123", "", Ratio_2, "ITF", "12345678901236"},
    {"Code 128 A", CODE128_A, "ABC 123", "", Ratio_3, "Code128", "ABC 123"},
    {"Code 128 B", CODE128_B, "Hello, World!", "", Ratio_3, "Code128", "Hello, World!"},
    {"Code 128 C", CODE128_C, "0123456789", "", Ratio_3, "Code128", "0123456789"},
    {"Codabar ratio 3", Codabar, "123", "", Ratio_3, "Codabar", "A123A"},
    {"Codabar ratio 2", Codabar, "b-12.3c", "", Ratio_2, "Codabar", "B-12.3C"},
};

constexpr btCodeRotate Rotations[] = {rotate_000, rotate_090, rotate_180, rotate_270};
constexpr int RotationDegrees[] = {0, 90, 180, 270};

// Width steps and the pixels per module they give (module width in mm x dpi / 25.4,
// rounded): 0.27, 0.33, 0.445 and 0.66 mm.
struct TStep {
  btCodeSizes Step;
  int PixelsAt96;
  int PixelsAt300;
};
constexpr TStep Steps[] = {{SC0, 1, 3}, {SC2, 1, 4}, {SC5, 2, 5}, {SC9, 2, 8}};
constexpr int Dpis[] = {96, 300};

TBarcodeParams ParamsOf(const TDrawCase& Case) {
  TBarcodeParams Params;
  Params.CodeType = Case.CodeType;
  Params.SetCaption(Case.Caption);
  Params.SetCodeAddon(Case.AddOn);
  Params.Ratio = Case.Ratio;
  Params.HumanReadable = true;
  return Params;
}

QImage Render(TLLBarcode& Barcode, int Dpi) {
  EnsureGuiApplication();
  return RenderBitmap([&Barcode](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                 TSize& Size) { Barcode.Draw(Canvas, X, Y, Size); },
                      BitmapMargin, {Dpi, Dpi});
}

std::string Trace(const TDrawCase& Case, int Dpi, btCodeSizes Step, int Degrees) {
  return std::string(Case.Name) + " at " + std::to_string(Dpi) + " dpi, SC" + std::to_string(Step) +
         ", " + std::to_string(Degrees) + " degrees";
}

bool HasAddOn(const TDrawCase& Case) { return Case.AddOn[0] != '\0'; }

// At 96 dpi every step gives one or two pixels per module, the narrowest a printer or
// screen can show; no combination is left out, since each of them must still scan.
TEST(DrawScan, ReaderDecodesEveryRotationResolutionAndWidthStep) {
  for (const TDrawCase& Case : DrawCases) {
    for (const int Dpi : Dpis) {
      for (const TStep& Step : Steps) {
        for (const btCodeRotate Rotation : Rotations) {
          SCOPED_TRACE(Trace(Case, Dpi, Step.Step, RotationDegrees[Rotation]));
          TLLBarcode Barcode;
          Barcode.Params = ParamsOf(Case);
          Barcode.Params.ModuleWidth = Step.Step;
          Barcode.Params.Rotation = Rotation;
          const TScanResult Scan = ScanImage(Render(Barcode, Dpi), {Case.CodeType, HasAddOn(Case)});
          EXPECT_EQ(Scan.Format, Case.Format);
          EXPECT_EQ(Scan.Text, Case.Expected);
        }
      }
    }
  }
}

// True physical size places modules at fractional pixel positions, so elements of one
// width differ by a pixel along the symbol. Only at print resolution: at 96 dpi a module is
// 1.02 to 2.5 pixels and a one-pixel difference changes a narrow element's width by up to
// half, beyond what any scanner allows between elements of one width.
//
// Left out: a 2:1 ratio at SC0 in Code 39 and Codabar. A module is 3.19 pixels there, so
// narrow spaces come out 3 or 4 pixels and wide ones 6 or 7: a narrow of 4 beside a wide
// of 6 is a ratio of 1.5, and the reader rejects those symbols (its 2 of 5 reader still
// takes them). Both symbologies' published standards ask for at least 2.25:1 below a
// 0.5 mm module, so 2:1 has no room left for a pixel of placement.
bool TooCloseToTell(const TDrawCase& Case, btCodeSizes Step) {
  return Case.Ratio == Ratio_2 && Step == SC0 &&
         (Case.CodeType == CODE39 || Case.CodeType == Codabar);
}

TEST(DrawScan, ReaderDecodesTruePhysicalSizeAtPrintResolution) {
  constexpr int Dpi = 300;
  for (const TDrawCase& Case : DrawCases) {
    for (const btCodeSizes Step : {SC0, SC5, SC9}) {
      if (TooCloseToTell(Case, Step)) continue;
      for (const btCodeRotate Rotation : Rotations) {
        SCOPED_TRACE(Trace(Case, Dpi, Step, RotationDegrees[Rotation]) + ", true size");
        TLLBarcode Barcode;
        Barcode.Params = ParamsOf(Case);
        Barcode.Params.ModuleWidth = Step;
        Barcode.Params.ZoomSize = true;
        Barcode.Params.Rotation = Rotation;
        const TScanResult Scan = ScanImage(Render(Barcode, Dpi), {Case.CodeType, HasAddOn(Case)});
        EXPECT_EQ(Scan.Format, Case.Format);
        EXPECT_EQ(Scan.Text, Case.Expected);
      }
    }
  }
}

// One pixel row through the middle of the bars, as '1' (dark) and '0' (light).
std::string PixelRow(const QImage& Image, int Row) {
  const QImage Grey = Image.convertToFormat(QImage::Format_Grayscale8);
  std::string Pixels;
  const uchar* Line = Grey.constScanLine(Row);
  for (int X = 0; X < Grey.width(); ++X) Pixels.push_back(Line[X] < 128 ? '1' : '0');
  return Pixels;
}

// What that row must hold: the margin, the side margin Q (ten modules for EAN-13 and
// UPC-A), every module M pixels wide, Q again and one more pixel of the drawing, the margin.
std::string ExpectedRow(const TLLBarcode& Barcode, int PixelsPerModule) {
  const bool SideMargins = Barcode.Params.CodeType == EAN_13 || Barcode.Params.CodeType == UPC_A;
  const int Q = SideMargins ? 10 * PixelsPerModule : 0;
  std::string Pixels(static_cast<std::size_t>(BitmapMargin + Q), '0');
  for (std::int32_t Module = 0; Module < Barcode.ModuleCount; ++Module) {
    Pixels.append(static_cast<std::size_t>(PixelsPerModule),
                  Barcode.Modules[Module] != 0 ? '1' : '0');
  }
  Pixels.append(static_cast<std::size_t>(Q + 1 + BitmapMargin), '0');
  return Pixels;
}

// Bar height in pixels at square pixels: 74.24 modules for EAN-13 and UPC-A, 56.24 for
// the others; the middle row lies in every bar, add-on bars (which start lower) included.
int MiddleRow(btCodeTypes CodeType, int PixelsPerModule) {
  const double Modules = (CodeType == EAN_13 || CodeType == UPC_A) ? 74.24 : 56.24;
  return BitmapMargin + static_cast<int>(Modules * PixelsPerModule / 2);
}

// Undoes a rotation of the drawing: rotate_090 turned it a quarter counter-clockwise.
QImage TurnBack(const QImage& Image, int Degrees) {
  return Degrees == 0 ? Image : Image.transformed(QTransform().rotate(Degrees));
}

TEST(DrawScan, BarPixelsMatchTheModulesInEveryRotation) {
  for (const TDrawCase& Case : DrawCases) {
    for (const int Dpi : Dpis) {
      for (const TStep& Step : Steps) {
        const int PixelsPerModule = Dpi == 96 ? Step.PixelsAt96 : Step.PixelsAt300;
        QImage Unrotated;
        for (const btCodeRotate Rotation : Rotations) {
          const int Degrees = RotationDegrees[Rotation];
          SCOPED_TRACE(Trace(Case, Dpi, Step.Step, Degrees));
          TLLBarcode Barcode;
          Barcode.Params = ParamsOf(Case);
          Barcode.Params.ModuleWidth = Step.Step;
          Barcode.Params.Rotation = Rotation;
          const QImage Image = TurnBack(Render(Barcode, Dpi), Degrees);
          if (Rotation == rotate_000) Unrotated = Image;
          ASSERT_EQ(Image.size(), Unrotated.size());
          EXPECT_EQ(PixelRow(Image, MiddleRow(Case.CodeType, PixelsPerModule)),
                    ExpectedRow(Barcode, PixelsPerModule));
        }
      }
    }
  }
}

// The command-line tool takes the same path from its options; a few option mixes, read
// back from the files it writes (both formats).
struct TCliCase {
  const char* Name;
  QStringList Arguments;
  btCodeTypes CodeType;
  bool AddOn;
  const char* Format;
  const char* Expected;
};

TEST(DrawScan, CommandLineImagesScan) {
  const TCliCase CliCases[] = {
      {"EAN-13 add-on, 300 dpi, turned 90",
       {"--type", "EAN_13", "--text", "400638133393", "--addon", "52495", "--dpi", "300",
        "--rotation", "90", "--module-width", "5"},
       EAN_13,
       true,
       "EAN-13",
       "4006381333931 52495"},
      {"Code 39 ratio 2, 96 dpi, turned 180",
       {"--type", "code39", "--text", "ABC-1", "--ratio", "2", "--dpi", "96", "--rotation", "180",
        "--module-width", "0"},
       CODE39,
       false,
       "Code39",
       "ABC-1"},
      {"Codabar, 150 dpi, turned 270",
       {"--type", "Codabar", "--text", "123", "--dpi", "150", "--rotation", "270"},
       Codabar,
       false,
       "Codabar",
       "A123A"},
      {"UPC-E, true size, 300 dpi",
       {"--type", "UPC_E", "--text", "123456", "--dpi", "300", "--zoom-size"},
       UPC_E,
       false,
       "UPC-E",
       "01234565"},
      {"Code 128 C, width reduce, 600 dpi",
       {"--type", "CODE128_C", "--text", "4711000", "--dpi", "600", "--width-reduce", "--module-width",
        "9"},
       CODE128_C,
       false,
       "Code128",
       "4711000"},
  };
  QTemporaryDir Directory;
  ASSERT_TRUE(Directory.isValid());
  for (const char* Extension : {".png", ".bmp"}) {
    for (const TCliCase& Case : CliCases) {
      SCOPED_TRACE(std::string(Case.Name) + Extension);
      const QString File = Directory.filePath(QString("barcode") + Extension);
      QProcess Cli;
      Cli.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
      Cli.start(MERVANE_CLI, QStringList(Case.Arguments) << "--output" << File);
      ASSERT_TRUE(Cli.waitForFinished(30000));
      ASSERT_EQ(Cli.exitCode(), 0) << Cli.readAllStandardError().toStdString();
      const QImage Image(File);
      ASSERT_FALSE(Image.isNull());
      const TScanResult Scan = ScanImage(Image, {Case.CodeType, Case.AddOn});
      EXPECT_EQ(Scan.Format, Case.Format);
      EXPECT_EQ(Scan.Text, Case.Expected);
    }
  }
}

}  // namespace

// Long Code 128 texts of random printable characters, whose glyphs share pixels at every
// resolution, composed from kept glyph masks in grey (PNG) and 32 bits (BMP, clipboard):
// every picture scans back to its text.
TEST(DrawScan, LongCode128TextsScanAtPrintResolutions) {
  EnsureGuiApplication();
  std::mt19937 Random(128);
  std::uniform_int_distribution<int> Character(0x20, 0x7E);
  for (const int Dpi : {300, 600, 1200}) {
    for (const QImage::Format Format : {QImage::Format_Grayscale8, QImage::Format_RGB32}) {
      for (int Trial = 0; Trial < 2; ++Trial) {
        std::string Text;
        for (int Place = 0; Place < 40; ++Place)
          Text.push_back(static_cast<char>(Character(Random)));
        SCOPED_TRACE(std::to_string(Dpi) + " dpi, format " + std::to_string(Format) + ": " + Text);
        TLLBarcode Barcode;
        Barcode.Params.CodeType = CODE128_B;
        Barcode.Params.SetCaption(Text);
        const QImage Image =
            RenderBitmap([&Barcode](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                    TSize& Size) { Barcode.Draw(Canvas, X, Y, Size); },
                         10, {Dpi, Dpi}, Format);
        ASSERT_EQ(Image.format(), Format);
        const TScanResult Scan = ScanImage(Image, {CODE128_B, false});
        EXPECT_EQ(Scan.Format, "Code128");
        EXPECT_EQ(Scan.Text, Text);
      }
    }
  }
}
