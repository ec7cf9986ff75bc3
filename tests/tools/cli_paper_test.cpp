// mervane-cli's output made for paper: modules in millimetres snapped to the printer's dots
// or at their true size, ink spread, the standard quiet zones measured on the output, the
// vector pages in millimetres, --check and the check command.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace {

// Runs along a line of the image from its first dark pixel to its last, dark first.
std::vector<int> Runs(const std::vector<bool>& Dark) {
  const auto First = std::find(Dark.begin(), Dark.end(), true);
  const auto Last = std::find(Dark.rbegin(), Dark.rend(), true).base();
  std::vector<int> Result;
  for (auto Pixel = First; Pixel < Last;) {
    const auto End = std::find(Pixel, Last, !*Pixel);
    Result.push_back(static_cast<int>(End - Pixel));
    Pixel = End;
  }
  return Result;
}

std::vector<bool> Row(const QImage& Image, int Y) {
  std::vector<bool> Dark;
  for (int X = 0; X < Image.width(); ++X) Dark.push_back(qGray(Image.pixel(X, Y)) < 128);
  return Dark;
}

std::vector<bool> Column(const QImage& Image, int X) {
  std::vector<bool> Dark;
  for (int Y = 0; Y < Image.height(); ++Y) Dark.push_back(qGray(Image.pixel(X, Y)) < 128);
  return Dark;
}

// Light pixels before the first dark one and after the last.
std::pair<int, int> LightAtTheEnds(const std::vector<bool>& Dark) {
  const auto First = std::find(Dark.begin(), Dark.end(), true);
  const auto Last = std::find(Dark.rbegin(), Dark.rend(), true);
  return {static_cast<int>(First - Dark.begin()), static_cast<int>(Last - Dark.rbegin())};
}

class CliPaper : public testing::Test {
 protected:
  QString Path(const QString& Name) const { return Directory.filePath(Name); }
  QTemporaryDir Directory;
};

TEST_F(CliPaper, SnapMakesEveryModuleWholeDotsAndInkSpreadNarrowsEveryBar) {
  // EAN-8 without text at 300 dpi: 0.33 mm is 3.898 dots. Snapped, every module is 4
  // dots; at its true size a module takes 3 or 4 dots by its place. One dot of ink spread
  // (85 um = 1.004 dots) takes a dot from every bar and gives it to the space after it.
  const struct {
    const char* Name;
    QStringList Arguments;
    int BarRemainder;    // of every dark run, modulo 4
    int SpaceRemainder;  // of every light run, modulo 4
    int Span;            // first dark pixel to last
    const char* Reported;
  } Cases[] = {
      {"snapped", {"--snap"}, 0, 0, 67 * 4, "mervane-cli: X = 4 dots at 300 dpi = 0.3387 mm\n"},
      {"snapped with ink spread", {"--snap", "--ink-spread", "85"}, 3, 1, 67 * 4 - 1,
       "mervane-cli: X = 4 dots at 300 dpi = 0.3387 mm\n"},
      // round(67 x 3.898) = 261 dots from the first module's edge to the end of the last.
      {"true size", {}, -1, -1, 261, ""},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QString File = Path("snap.png");
    const TRun Run = RunCli(QStringList{"--type", "EAN_8", "--text", "4711000", "--no-text", "--x-dim",
                                        "0.33", "--dpi", "300", "--output", File} +
                            Case.Arguments);
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Err, Case.Reported);
    const QImage Image(File);
    ASSERT_FALSE(Image.isNull());
    const std::vector<int> Lengths = Runs(Row(Image, Image.height() / 2));
    ASSERT_EQ(Lengths.size(), 43u);  // EAN-8: 22 bars, 21 spaces
    int Span = 0;
    bool Uneven = false;
    for (std::size_t Index = 0; Index < Lengths.size(); ++Index) {
      Span += Lengths[Index];
      const int Expected = Index % 2 == 0 ? Case.BarRemainder : Case.SpaceRemainder;
      if (Expected >= 0) {
        EXPECT_EQ(Lengths[Index] % 4, Expected) << "run " << Index << " of " << Lengths[Index];
      } else {
        Uneven = Uneven || Lengths[Index] % 4 != 0;
      }
    }
    if (Case.BarRemainder < 0) {
      EXPECT_TRUE(Uneven) << "every run whole modules of 4 dots";
    }
    EXPECT_EQ(Span, Case.Span);
    // The narrowest bar: the start guard's first, one module.
    EXPECT_EQ(Lengths.front(), Case.BarRemainder == 3 ? 3 : 4);
  }
}

TEST_F(CliPaper, EachSymbologyHasItsStandardQuietZoneByDefault) {
  // Light pixels before the first bar and after the last on a line through the bars, at
  // 300 dpi, SC2: 4 dots per module. The quiet zone is measured from the outermost bar and
  // only what the drawing lacks is added: EAN-13 and UPC-A draw 10 modules on either side
  // (and, like every linear drawing, end one dot after their last module); ITF-14 has
  // its zone inside its bearer frame, which is the outermost bar (its right side ends a dot
  // before the drawing); POSTNET keeps 10 dots on every side.
  const struct {
    const char* Type;
    const char* Text;
    QStringList Options;
    bool Turned;  // measured down a column
    int Before;
    int After;
    int Row = 4;  // from the bottom of the image
  } Cases[] = {
      {"EAN_8", "4711000", {}, false, 7 * 4, 7 * 4},
      {"EAN_13", "400638133393", {}, false, 11 * 4, 10 * 4 + 1},
      {"UPC_A", "03600029145", {}, false, 10 * 4, 10 * 4 + 1},
      {"UPC_E", "123456", {}, false, 9 * 4, 7 * 4},
      {"CODE39", "ABC", {}, false, 10 * 4, 10 * 4},
      {"CODE25i", "123456", {}, false, 10 * 4, 10 * 4},
      {"CODE25iP", "12345678901", {}, false, 10 * 4, 10 * 4},
      {"CODE128_B", "Hello", {}, false, 10 * 4, 10 * 4},
      {"GS1_128", "(01)09501101530003", {}, false, 10 * 4, 10 * 4},
      {"CODE93", "TEST93", {}, false, 10 * 4, 10 * 4},
      {"Codabar", "A1234B", {}, false, 10 * 4, 10 * 4},
      {"MSI_Plessey", "1234", {}, false, 12 * 4, 12 * 4},
      {"ITF_14", "1540014128876", {}, false, 0, 1},
      {"Postnet", "12345", {}, false, 10, 10 + 1, 10 + 4},
      // Turned a quarter clockwise, the symbol starts at the bottom.
      {"CODE39", "ABC", {"--rotation", "90"}, true, 10 * 4, 10 * 4},
      {"EAN_13", "400638133393", {"--rotation", "270"}, true, 11 * 4, 10 * 4 + 1},
      {"CODE39", "ABC", {"--quiet-zone", "20"}, false, 20 * 4, 20 * 4},
      {"EAN_8", "4711000", {"--quiet-zone", "none"}, false, 0, 1},
      // A zone asked for in modules is exact: the drawing's own margin shrinks to it.
      {"EAN_13", "400638133393", {"--quiet-zone", "none"}, false, 0, 1},
      {"UPC_A", "03600029145", {"--quiet-zone", "3"}, false, 3 * 4, 3 * 4 + 1},
      {"ITF_14", "1540014128876", {"--quiet-zone", "4"}, false, 0, 1},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Type) + " " + Case.Options.join(' ').toStdString());
    const QString File = Path("zone.png");
    const TRun Run = RunCli(QStringList{"--type", Case.Type, "--text", Case.Text, "--no-text",
                                        "--dpi", "300", "--output", File} +
                            Case.Options);
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const QImage Image(File);
    ASSERT_FALSE(Image.isNull());
    // Near the bars' foot, where POSTNET's short bars end too.
    std::pair<int, int> Light;
    if (Case.Turned) {
      Light = LightAtTheEnds(Column(Image, Image.width() / 2));
      const bool Upwards = Case.Options.contains("90");
      if (Upwards) std::swap(Light.first, Light.second);
    } else {
      Light = LightAtTheEnds(Row(Image, Image.height() - Case.Row));
    }
    EXPECT_EQ(Light.first, Case.Before);
    EXPECT_EQ(Light.second, Case.After);
  }
}

// The width and height attributes of an SVG's root element, and the widths of its rectangles
// after the first (the white page).
struct TSvg {
  QString Width;
  QString Height;
  std::vector<int> BarWidths;
};

TSvg ReadSvg(const QString& File) {
  const QString Text = QString::fromUtf8(ReadAll(File));
  TSvg Svg;
  const QRegularExpressionMatch Size =
      QRegularExpression(R"re(<svg width="([^"]*)" height="([^"]*)")re").match(Text);
  Svg.Width = Size.captured(1);
  Svg.Height = Size.captured(2);
  QRegularExpressionMatchIterator Rects =
      QRegularExpression(R"re(<rect x="[^"]*" y="[^"]*" width="(\d+)")re").globalMatch(Text);
  if (Rects.hasNext()) Rects.next();
  while (Rects.hasNext()) Svg.BarWidths.push_back(Rects.next().captured(1).toInt());
  return Svg;
}

TEST_F(CliPaper, VectorPagesAreTheSymbolInItsQuietZonesInMillimetres) {
  // EAN-8 without text: 7 + 67 + 7 modules (the drawing's unit after its last bar is part
  // of the right quiet zone), bars and the unit below them.
  //   0.33 mm at its true size, in micrometres: 81 x 330 = 26730 um; bars
  //   round(56.24 x 330) = 18559 um high and 1 um.
  //   --snap at 300 dpi, in dots of 4 a module: 81 x 4 = 324 dots = 27.432 mm; bars
  //   round(56.24 x 4) = 225 dots and 1: 226 dots = 19.1347 mm.
  const struct {
    const char* Name;
    QStringList Options;
    const char* Width;
    const char* Height;
    int Module;  // units
  } Cases[] = {
      {"true size", {"--x-dim", "0.33"}, "26.73mm", "18.56mm", 330},
      {"snapped", {"--x-dim", "0.33", "--dpi", "300", "--snap"}, "27.432mm", "19.1347mm", 4},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QString File = Path("page.svg");
    const TRun Run = RunCli(QStringList{"--type", "EAN_8", "--text", "4711000", "--no-text",
                                        "--output", File} +
                            Case.Options);
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    const TSvg Svg = ReadSvg(File);
    EXPECT_EQ(Svg.Width.toStdString(), Case.Width);
    EXPECT_EQ(Svg.Height.toStdString(), Case.Height);
    // One rectangle per bar, adjacent modules merged: 22 bars, each whole modules.
    ASSERT_EQ(Svg.BarWidths.size(), 22u);
    for (const int Width : Svg.BarWidths) EXPECT_EQ(Width % Case.Module, 0) << Width;
  }
}

TEST_F(CliPaper, CheckFailsWhatDoesNotScanOrScansAsOtherDataAndWritesNothing) {
  const struct {
    const char* Name;
    QStringList Arguments;
    int ExitCode;
    const char* Err;  // the whole of standard error
  } Cases[] = {
      // 0.25 mm at 96 dpi: 0.945 dots a module, drawn at its true size.
      {"true size at a coarse resolution",
       {"--type", "CODE128_B", "--text", "Hello", "--x-dim", "0.25", "--dpi", "96"}, 1,
       "mervane-cli: the image does not scan (X = 0.945 dots at 96 dpi)\n"},
      {"letters in an EAN-13", {"--type", "EAN_13", "--text", "ABC-123", "--lenient", "--dpi", "300"}, 1,
       "mervane-cli: scans as \"0000123000000\" but the data is \"ABC-123\"\n"},
      {"a replaced check digit", {"--type", "EAN_13", "--text", "4006381333932", "--lenient", "--dpi", "300"}, 0,
       "mervane-cli: warning: check digit 2 replaced by 1\n"},
      {"no quiet zone", {"--type", "EAN_8", "--text", "1234567", "--dpi", "300", "--quiet-zone", "none"}, 0,
       "mervane-cli: warning: quiet zones of 0 and 0 modules, below the standard's 7 and 7\n"},
      {"a symbology the reader does not know", {"--type", "MSI_Plessey", "--text", "1234", "--dpi", "300"}, 0,
       "mervane-cli: warning: not checked for this symbology (MSI Plessey is unknown to the reader)\n"},
      {"a PDF at its true size, scanned at 600 dpi", {"--type", "CODE128_B", "--text", "Hello", "--x-dim", "0.25", "--format", "pdf"}, 0, ""},
      // Bars as high as the GS1 table asks, so that the snap is all there is to say.
      {"an SVG snapped to 300 dpi",
       {"--type", "UPC_E", "--text", "123456", "--x-dim", "0.3", "--height-mm", "25", "--dpi", "300", "--snap", "--format", "svg"}, 0,
       "mervane-cli: X = 4 dots at 300 dpi = 0.3387 mm\n"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // The name's extension is the format unless --format says otherwise.
    const QString File = Path("checked.png");
    QFile::remove(File);
    const TRun Run = RunCli(Case.Arguments + QStringList{"--check", "--output", File});
    EXPECT_EQ(Run.ExitCode, Case.ExitCode);
    EXPECT_EQ(Run.Err, Case.Err);
    EXPECT_EQ(QFile::exists(File), Case.ExitCode == 0);
  }
}

TEST_F(CliPaper, CheckFailsBatchRowsByNumber) {
  const QString Table = Path("rows.csv");
  ASSERT_TRUE(WriteAll(Table, "text,x-dim,dpi,check,lenient\n"
                              "400638133393,0.33,300,1,\n"
                              "ABC-123,0.33,300,yes,yes\n"
                              "400638133393,0.2,96,on,\n"
                              "400638133393,0.2,96,,\n"));
  const TRun Run =
      RunCli({"batch", Table, "--type", "EAN_13", "--output", Path("row-{row}.png")});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err,
            "mervane-cli: row 2: warning: 4 characters an EAN-13 cannot carry became 0\n"
            "mervane-cli: row 2: warning: 5 zeros added to make 12 digits\n"
            "mervane-cli: row 2: scans as \"0000123000000\" but the data is \"ABC-123\"\n"
            "mervane-cli: row 3: the image does not scan (X = 0.756 dots at 96 dpi)\n"
            "mervane-cli: 2 written, 2 failed\n");
  for (const auto& [Name, Written] :
       {std::pair{"row-1.png", true}, {"row-2.png", false}, {"row-3.png", false}, {"row-4.png", true}}) {
    EXPECT_EQ(QFile::exists(Path(Name)), Written) << Name;
  }
}

TEST_F(CliPaper, CheckCommandPrintsSymbologyDataAndModule) {
  // Made by the program itself at 300 dpi: 4 pixels a module (SC2, or 0.33 mm snapped).
  const QString Ean = Path("ean.png");
  const QString Code39 = Path("code39.bmp");
  const QString Svg = Path("code128.svg");
  const QString Blank = Path("blank.png");
  ASSERT_EQ(RunCli({"--type", "EAN_13", "--text", "400638133393", "--dpi", "300", "--output", Ean}).ExitCode, 0);
  ASSERT_EQ(RunCli({"--type", "CODE39", "--text", "MERVANE", "--dpi", "300", "--output", Code39}).ExitCode, 0);
  // 0.5 mm, drawn at 4 times the SVG's size of 90 pixels an inch: 7.09 pixels. The files
  // record their resolution: 4 pixels at 300 dpi are 0.339 mm.
  ASSERT_EQ(RunCli({"--type", "CODE128_B", "--text", "Paper", "--x-dim", "0.5", "--output", Svg}).ExitCode, 0);
  QImage White(200, 100, QImage::Format_RGB32);
  White.fill(Qt::white);
  ASSERT_TRUE(White.save(Blank));
  const struct {
    const char* Name;
    QStringList Arguments;
    int ExitCode;
    const char* Out;
    const char* Err;
  } Cases[] = {
      {"EAN-13", {Ean}, 0, "symbology: EAN-13\ndata: 4006381333931\nx: 0.339 mm (4.00 pixels)\n", ""},
      {"expected", {Ean, "--expect", "4006381333931"}, 0,
       "symbology: EAN-13\ndata: 4006381333931\nx: 0.339 mm (4.00 pixels)\n", ""},
      {"other data", {Ean, "--expect=4006381333932"}, 1,
       "symbology: EAN-13\ndata: 4006381333931\nx: 0.339 mm (4.00 pixels)\n",
       "mervane-cli: check: scans as \"4006381333931\" but --expect is \"4006381333932\"\n"},
      {"Code 39, narrow and wide", {Code39}, 0, "symbology: Code39\ndata: MERVANE\nx: 0.339 mm (4.00 pixels)\n", ""},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Run = RunCli(QStringList{"check"} + Case.Arguments);
    EXPECT_EQ(Run.ExitCode, Case.ExitCode);
    EXPECT_EQ(Run.Out, Case.Out);
    EXPECT_EQ(Run.Err, Case.Err);
  }
  // The SVG's page is whole pixels at its own size, so the module comes out near 7.09
  // pixels, and its page is in millimetres.
  const TRun FromSvg = RunCli({"check", Svg, "--expect", "Paper"});
  EXPECT_EQ(FromSvg.ExitCode, 0) << FromSvg.Err;
  const std::string SvgPrefix = "symbology: Code128\ndata: Paper\nx: ";
  ASSERT_EQ(FromSvg.Out.rfind(SvgPrefix, 0), 0u) << FromSvg.Out;
  EXPECT_NEAR(std::stod(FromSvg.Out.substr(SvgPrefix.size())), 0.5, 0.005) << FromSvg.Out;
  const std::size_t Pixels = FromSvg.Out.find(" mm (");
  ASSERT_NE(Pixels, std::string::npos) << FromSvg.Out;
  EXPECT_NEAR(std::stod(FromSvg.Out.substr(Pixels + 5)), 7.09, 0.1) << FromSvg.Out;
  const TRun Nothing = RunCli({"check", Blank});
  EXPECT_EQ(Nothing.ExitCode, 1);
  EXPECT_EQ(Nothing.Out, "");
  EXPECT_EQ(Nothing.Err, "mervane-cli: check: \"" + Blank.toStdString() + "\" does not scan\n");
}

}  // namespace
