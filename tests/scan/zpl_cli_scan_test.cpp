// ZPL labels as mervane-cli writes them for thermal printers of 203, 300 and 600 dpi, read
// by the tests' own ZPL reader: the bitmap is the PNG's (the same drawing, each grey text
// edge printed or not), every bar and module lies on whole dots, the label is the barcode
// with its quiet zones in dots, zxing-cpp reads it, both compressed forms carry it, and an
// independent ZPL renderer prints the same dots from either.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "Decode.h"
#include "ZplLabel.h"
#include "ZplReader.h"

namespace {

struct TRun {
  int Exit = -1;
  std::string Out;
  std::string Error;
};

TRun RunCli(const QStringList& Arguments) {
  QProcess Cli;
  Cli.start(MERVANE_CLI, Arguments);
  TRun Run;
  if (!Cli.waitForFinished(120000)) return Run;
  Run.Exit = Cli.exitCode();
  Run.Out = Cli.readAllStandardOutput().toStdString();
  Run.Error = Cli.readAllStandardError().toStdString();
  return Run;
}

struct TSymbolCase {
  const char* Name;
  const char* Type;
  btCodeTypes CodeType;
  const char* Text;
  const char* XDimension;  // millimetres
  std::string Scanned;     // what zxing-cpp reads
  // Matrix symbols: the quiet zone in modules on every side; the symbol's size comes from
  // --dump. Linear ones: the quiet zone before the first bar in modules, 0 for ITF-14,
  // whose first dark dots are its bearer frame's.
  int QuietModules;
  int LeadingModules;
};

struct TCase {
  TSymbolCase Symbol;
  int Dpi;
};

void PrintTo(const TCase& Case, std::ostream* Out) {
  *Out << Case.Symbol.Name << " at " << Case.Dpi << " dpi";
}

const TSymbolCase Symbols[] = {
    {"EAN-13", "EAN_13", EAN_13, "400638133393", "0.33", "4006381333931", 0, 11},
    {"GS1-128", "GS1_128", GS1_128, "(01)09501101530003(17)250101(10)ABC123", "0.25",
     "010950110153000317250101"
     "10ABC123",
     0, 10},
    {"ITF-14", "ITF_14", ITF_14, "1540014128876", "0.5", "15400141288763", 0, 0},
    {"QR Code", "QR", QR, "MERVANE ZPL LABEL 2027", "0.5", "MERVANE ZPL LABEL 2027", 4, 0},
    {"Data Matrix", "DATAMATRIX", DATAMATRIX, "mervane on a thermal label", "0.5",
     "mervane on a thermal label", 1, 0},
};

std::vector<TCase> Cases() {
  std::vector<TCase> All;
  for (const TSymbolCase& Symbol : Symbols)
    for (const int Dpi : {203, 300, 600}) All.push_back({Symbol, Dpi});
  return All;
}

// Lengths of the runs of printed and unprinted dots along a line, from its first printed
// dot to its last.
template <typename TPrinted>
std::vector<int> InnerRuns(int Length, TPrinted Printed) {
  std::vector<int> Runs;
  int First = 0;
  while (First < Length && !Printed(First)) ++First;
  int Last = Length - 1;
  while (Last >= First && !Printed(Last)) --Last;
  for (int At = First; At <= Last;) {
    int End = At;
    while (End <= Last && Printed(End) == Printed(At)) ++End;
    Runs.push_back(End - At);
    At = End;
  }
  return Runs;
}

// Every run a whole number of modules; Divisor takes in their greatest common divisor,
// which over a whole symbol is one module.
void ExpectWholeModules(const std::vector<int>& Runs, int Module, const std::string& Where,
                        int& Divisor) {
  ASSERT_FALSE(Runs.empty()) << Where;
  for (const int Run : Runs) {
    EXPECT_EQ(Run % Module, 0) << Where << ": a run of " << Run << " dots, the module " << Module;
    Divisor = std::gcd(Divisor, Run);
  }
}

TDotRows DotsOfLabel(const TZplLabelRead& Label) {
  TDotRows Dots;
  Dots.Width = Label.Width;
  Dots.Height = Label.Length;
  Dots.Bytes.assign(Dots.BytesPerRow() * static_cast<std::size_t>(Dots.Height), 0);
  for (int Y = 0; Y < Label.Length; ++Y)
    for (int X = 0; X < Label.Width; ++X)
      if (Label.Printed(X, Y))
        Dots.Bytes[static_cast<std::size_t>(Y) * Dots.BytesPerRow() +
                   static_cast<std::size_t>(X / 8)] |= static_cast<std::uint8_t>(0x80u >> (X % 8));
  return Dots;
}

// The rows of a matrix symbol, as --dump gives them after its first line.
int DumpedRows(const char* Type, const char* Text) {
  const TRun Dump = RunCli({"--type", Type, "--text", Text, "--dump"});
  return static_cast<int>(std::count(Dump.Out.begin(), Dump.Out.end(), '\n')) - 1;
}

class ZplLabelsFromTheCommandLine : public ::testing::TestWithParam<TCase> {};

TEST_P(ZplLabelsFromTheCommandLine, HoldTheBarcodeOnWholeDotsAndScan) {
  const TSymbolCase& Symbol = GetParam().Symbol;
  const int Dpi = GetParam().Dpi;
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QStringList Common{"--type",  Symbol.Type,       "--text", Symbol.Text,
                           "--x-dim", Symbol.XDimension, "--dpi",  QString::number(Dpi)};
  const QString Zpl = Folder.filePath("label.zpl");
  const TRun Label = RunCli(Common + QStringList{"--output", Zpl});
  ASSERT_EQ(Label.Exit, 0) << Label.Error;
  // The module snapped to whole dots, as --snap would: the nearest whole number.
  const int Module = static_cast<int>(std::lround(std::stod(Symbol.XDimension) * Dpi / 25.4));
  EXPECT_NE(Label.Error.find("X = " + std::to_string(Module) + " dots at " + std::to_string(Dpi) +
                             " dpi"),
            std::string::npos)
      << Label.Error;

  QFile File(Zpl);
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  const std::string Text = File.readAll().toStdString();
  const std::vector<TZplLabelRead> Labels = ReadZplLabels(Text);
  ASSERT_EQ(Labels.size(), 1u);
  const TZplLabelRead& Read = Labels.front();
  EXPECT_EQ(Read.Copies, 1);

  // The same drawing as the PNG the command line makes with --snap: its size in dots, its
  // black and white pixels (the text's grey edges go either way).
  const QString Png = Folder.filePath("label.png");
  const TRun Picture = RunCli(Common + QStringList{"--snap", "--output", Png});
  ASSERT_EQ(Picture.Exit, 0) << Picture.Error;
  const QImage Grey = QImage(Png).convertToFormat(QImage::Format_Grayscale8);
  ASSERT_EQ(Read.Width, Grey.width());
  ASSERT_EQ(Read.Length, Grey.height());
  int Differ = 0;
  for (int Y = 0; Y < Grey.height(); ++Y) {
    for (int X = 0; X < Grey.width(); ++X) {
      const int Level = Grey.constScanLine(Y)[X];
      if (Level == 0 || Level == 255) Differ += Read.Printed(X, Y) != (Level == 0);
    }
  }
  EXPECT_EQ(Differ, 0);

  // Whole dots: along a line through the bars (a quarter down, above any text), or every
  // row and column of a matrix.
  const auto Printed = [&Read](int X, int Y) { return Read.Printed(X, Y); };
  int Divisor = 0;
  if (Symbol.QuietModules == 0) {
    const int Y = Read.Length / 4;
    const auto Across = [&](int X) { return Printed(X, Y); };
    ExpectWholeModules(InnerRuns(Read.Width, Across), Module, "row " + std::to_string(Y), Divisor);
    if (Symbol.LeadingModules > 0) {
      int First = 0;
      while (First < Read.Width && !Across(First)) ++First;
      EXPECT_EQ(First, Symbol.LeadingModules * Module);
    }
  } else {
    const int Side = (DumpedRows(Symbol.Type, Symbol.Text) + 2 * Symbol.QuietModules) * Module;
    EXPECT_EQ(Read.Width, Side);
    EXPECT_EQ(Read.Length, Side);
    const int Zone = Symbol.QuietModules * Module;
    for (int Y = Zone; Y < Read.Length - Zone; ++Y) {
      const auto Across = [&](int X) { return Printed(X, Y); };
      ExpectWholeModules(InnerRuns(Read.Width, Across), Module, "row " + std::to_string(Y),
                         Divisor);
      int First = 0;
      while (First < Read.Width && !Across(First)) ++First;
      EXPECT_EQ((First - Zone) % Module, 0) << "row " << Y << " starts off the module grid";
    }
    for (int X = Zone; X < Read.Width - Zone; ++X)
      ExpectWholeModules(InnerRuns(Read.Length, [&](int Y) { return Printed(X, Y); }), Module,
                         "column " + std::to_string(X), Divisor);
  }
  EXPECT_EQ(Divisor, Module);

  QImage Bitmap(Read.Width, Read.Length, QImage::Format_Grayscale8);
  for (int Y = 0; Y < Read.Length; ++Y)
    for (int X = 0; X < Read.Width; ++X) Bitmap.scanLine(Y)[X] = Read.Printed(X, Y) ? 0 : 255;
  EXPECT_EQ(ScanImage(Bitmap, {Symbol.CodeType, false}).Text, Symbol.Scanned);

  // Each form carries these dots exactly; the command line wrote the shorter.
  const TDotRows Dots = DotsOfLabel(Read);
  std::size_t Shortest = SIZE_MAX;
  for (const TGraphicForm Form : {TGraphicForm::Z64, TGraphicForm::CompressedAscii}) {
    TZplLabel Forced;
    Forced.Form = Form;
    const QByteArray Again = EncodeZplLabel(Dots, Forced);
    Shortest = std::min(Shortest, static_cast<std::size_t>(Again.size()));
    const std::vector<TZplLabelRead> Reread = ReadZplLabels(Again.toStdString());
    ASSERT_EQ(Reread.size(), 1u);
    EXPECT_EQ(Reread.front().Dots, Read.Dots);
  }
  EXPECT_LE(Text.size(), Shortest);
}

// The label in each form as zpl-renderer-js (scripts/peer-zpl-renderer puts it into the
// build folder) prints it: the same dots, which zxing-cpp reads.
TEST_P(ZplLabelsFromTheCommandLine, AnIndependentRendererPrintsTheSameDots) {
  const TSymbolCase& Symbol = GetParam().Symbol;
  const int Dpi = GetParam().Dpi;
  ASSERT_TRUE(QFile::exists(ZPL_RENDERER_MODULE "/package.json"))
      << "zpl-renderer-js is not in the build folder: run scripts/peer-zpl-renderer BUILD";
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QString Zpl = Folder.filePath("label.zpl");
  const TRun Label = RunCli({"--type", Symbol.Type, "--text", Symbol.Text, "--x-dim",
                             Symbol.XDimension, "--dpi", QString::number(Dpi), "--output", Zpl});
  ASSERT_EQ(Label.Exit, 0) << Label.Error;
  QFile File(Zpl);
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  const TZplLabelRead Read = ReadZplLabels(File.readAll().toStdString()).at(0);

  // The renderer takes the label in millimetres and its dots per millimetre, the 8, 12 or
  // 24 that 203, 300 and 600 dpi stand for; half a dot more keeps it from rounding a dot off.
  const int DotsPerMM = Dpi == 203 ? 8 : Dpi == 300 ? 12 : 24;
  const auto Millimetres = [DotsPerMM](int Dots) {
    return QString::number((Dots + 0.5) / DotsPerMM, 'f', 6);
  };
  QByteArray Jobs;
  const TGraphicForm Forms[] = {TGraphicForm::Z64, TGraphicForm::CompressedAscii};
  for (const TGraphicForm Form : Forms) {
    TZplLabel Forced;
    Forced.Form = Form;
    const QString Name = Folder.filePath(Form == TGraphicForm::Z64 ? "z64" : "ascii");
    QFile Out(Name + ".zpl");
    ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
    Out.write(EncodeZplLabel(DotsOfLabel(Read), Forced));
    Out.close();
    Jobs += (Name + ".zpl " + Millimetres(Read.Width) + " " + Millimetres(Read.Length) + " " +
             QString::number(DotsPerMM) + " " + Name + ".png\n")
                .toUtf8();
  }
  QProcess Node;
  Node.start(NODE_PROGRAM, {ZPL_RENDER_SCRIPT, ZPL_RENDERER_MODULE});
  ASSERT_TRUE(Node.waitForStarted(60000));
  Node.write(Jobs);
  Node.closeWriteChannel();
  ASSERT_TRUE(Node.waitForFinished(120000));
  ASSERT_EQ(Node.readAllStandardOutput().toStdString(), "ok\nok\n")
      << Node.readAllStandardError().toStdString();

  for (const char* Form : {"z64", "ascii"}) {
    SCOPED_TRACE(Form);
    const QImage Rendered =
        QImage(Folder.filePath(QString(Form) + ".png")).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_GE(Rendered.width(), Read.Width);
    ASSERT_GE(Rendered.height(), Read.Length);
    int Differ = 0;
    for (int Y = 0; Y < Rendered.height(); ++Y) {
      for (int X = 0; X < Rendered.width(); ++X) {
        const bool Ours = X < Read.Width && Y < Read.Length && Read.Printed(X, Y);
        Differ += (Rendered.constScanLine(Y)[X] < 128) != Ours;
      }
    }
    EXPECT_EQ(Differ, 0);
    EXPECT_EQ(ScanImage(Rendered, {Symbol.CodeType, false}).Text, Symbol.Scanned);
  }
}

INSTANTIATE_TEST_SUITE_P(Symbols, ZplLabelsFromTheCommandLine, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TCase>& Info) {
                           std::string Name = Info.param.Symbol.Type;
                           return Name + "_" + std::to_string(Info.param.Dpi);
                         });

}  // namespace
