// mervane-cli's ZPL output: the options it needs and refuses, --no-snap, standard output,
// and batches, whose labels go into one stream in row order (a file complete or absent,
// or standard output) or, with {row}, into a file each.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <iterator>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "Decode.h"
#include "ZplReader.h"

namespace {

QImage Picture(const TZplLabelRead& Label) {
  QImage Image(Label.Width, Label.Length, QImage::Format_Grayscale8);
  for (int Y = 0; Y < Label.Length; ++Y)
    for (int X = 0; X < Label.Width; ++X) Image.scanLine(Y)[X] = Label.Printed(X, Y) ? 0 : 255;
  return Image;
}

std::vector<TZplLabelRead> LabelsIn(const QString& File) {
  return ReadZplLabels(ReadAll(File).toStdString());
}

const QStringList Ean{"--type", "EAN_13", "--text", "400638133393", "--x-dim", "0.33", "--no-text"};

struct TRefusal {
  const char* Name;
  QStringList Arguments;
  const char* Message;
};

void PrintTo(const TRefusal& Case, std::ostream* Out) { *Out << Case.Name; }

class ZplOptionsRefused : public ::testing::TestWithParam<TRefusal> {};

TEST_P(ZplOptionsRefused, WithExitStatusTwoAndWhy) {
  const TRun Run = RunCli(Ean + GetParam().Arguments);
  EXPECT_EQ(Run.ExitCode, 2);
  EXPECT_NE(Run.Err.find(GetParam().Message), std::string::npos) << Run.Err;
  EXPECT_TRUE(Run.Out.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZplOptionsRefused,
    ::testing::Values(TRefusal{"NoDpi",
                               {"--format", "zpl", "--output", "-"},
                               "a ZPL label needs --dpi: the printer's resolution"},
                      TRefusal{"ScreenDpi",
                               {"--dpi", "96", "--output", "x.zpl"},
                               "--dpi must be 203, 300 or 600 for a ZPL label"},
                      TRefusal{"NoSnapOnPng",
                               {"--dpi", "300", "--no-snap", "--output", "x.png"},
                               "--no-snap is for ZPL labels"},
                      TRefusal{"SnapAndNoSnap",
                               {"--dpi", "300", "--snap", "--no-snap", "--output", "x.zpl"},
                               "--snap and --no-snap exclude each other"}));

TEST(ZplOutput, NoSnapKeepsTheTrueSizeTheSnappedLabelRoundsAway) {
  QTemporaryDir Folder;
  const QString Snapped = Folder.filePath("snapped.zpl");
  const QString True = Folder.filePath("true.zpl");
  const QString Png = Folder.filePath("true.png");
  const TRun Snap = RunCli(Ean + QStringList{"--dpi", "300", "--output", Snapped});
  const TRun NoSnap = RunCli(Ean + QStringList{"--dpi", "300", "--no-snap", "--output", True});
  ASSERT_EQ(RunCli(Ean + QStringList{"--dpi", "300", "--output", Png}).ExitCode, 0);
  ASSERT_EQ(Snap.ExitCode, 0) << Snap.Err;
  ASSERT_EQ(NoSnap.ExitCode, 0) << NoSnap.Err;
  EXPECT_NE(Snap.Err.find("X = 4 dots at 300 dpi"), std::string::npos) << Snap.Err;
  EXPECT_EQ(NoSnap.Err.find("X = "), std::string::npos) << NoSnap.Err;

  // 0.33 mm is 3.9 dots: snapped, 95 modules of 4 dots; kept, the PNG's bars of 3 and 4.
  const TZplLabelRead Whole = LabelsIn(Snapped).at(0);
  const TZplLabelRead Kept = LabelsIn(True).at(0);
  const QImage Unsnapped = QImage(Png).convertToFormat(QImage::Format_Grayscale8);
  ASSERT_EQ(Kept.Width, Unsnapped.width());
  ASSERT_EQ(Kept.Length, Unsnapped.height());
  EXPECT_EQ(Picture(Kept), Unsnapped);
  EXPECT_LT(Kept.Width, Whole.Width);
}

TEST(ZplOutput, StandardOutputCarriesTheFilesLabel) {
  QTemporaryDir Folder;
  const QString File = Folder.filePath("label.zpl");
  ASSERT_EQ(RunCli(Ean + QStringList{"--dpi", "203", "--output", File}).ExitCode, 0);
  const TRun Out = RunCli(Ean + QStringList{"--dpi", "203", "--format", "zpl", "--output", "-"});
  ASSERT_EQ(Out.ExitCode, 0) << Out.Err;
  EXPECT_EQ(Out.Out, ReadAll(File).toStdString());
  EXPECT_EQ(ScanImage(Picture(ReadZplLabels(Out.Out).at(0)), {EAN_13, false}).Text,
            "4006381333931");
}

// --check scans the dots the label prints; a matrix module of one dot at 203 dpi does not
// scan (zxing-cpp needs two), and fails before anything is written.
TEST(ZplOutput, CheckScansThePrintedDots) {
  QTemporaryDir Folder;
  const QString Good = Folder.filePath("good.zpl");
  const TRun Scanned = RunCli({"--type", "DATAMATRIX", "--text", "LABEL", "--x-dim", "0.5", "--dpi",
                               "203", "--check", "--output", Good});
  EXPECT_EQ(Scanned.ExitCode, 0) << Scanned.Err;
  EXPECT_EQ(LabelsIn(Good).size(), 1u);
  const QString Bad = Folder.filePath("bad.zpl");
  const TRun Unread = RunCli({"--type", "DATAMATRIX", "--text", "LABEL", "--x-dim", "0.1", "--dpi",
                              "203", "--check", "--output", Bad});
  EXPECT_EQ(Unread.ExitCode, 1);
  EXPECT_NE(Unread.Err.find("does not scan"), std::string::npos) << Unread.Err;
  EXPECT_FALSE(QFile::exists(Bad));
}

// Four rows, the third of which fails.
const QByteArray Table =
    "type,text\n"
    "EAN_13,400638133393\n"
    "QR,FIRST QR LABEL\n"
    "EAN_13,12345678901\n"
    "GS1_128,(01)09501101530003\n";

struct TLabelRow {
  btCodeTypes Type;
  std::string Scanned;
};
const TLabelRow Written[] = {
    {EAN_13, "4006381333931"}, {QR, "FIRST QR LABEL"}, {GS1_128, "0109501101530003"}};

void ExpectTheWrittenRows(const std::vector<TZplLabelRead>& Labels) {
  ASSERT_EQ(Labels.size(), std::size(Written));
  for (std::size_t Index = 0; Index < Labels.size(); ++Index) {
    EXPECT_EQ(ScanImage(Picture(Labels[Index]), {Written[Index].Type, false}).Text,
              Written[Index].Scanned)
        << "label " << Index + 1;
  }
}

const QStringList BatchOptions{"--dpi", "300", "--x-dim", "0.4", "--no-text"};

TEST(ZplBatch, OneFileOrStandardOutputIsOneStreamOfLabelsInRowOrder) {
  QTemporaryDir Folder;
  const QString Input = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(Input, Table));
  const QString Stream = Folder.filePath("labels.zpl");
  const TRun ToFile = RunCli(QStringList{"batch", Input, "--output", Stream} + BatchOptions);
  EXPECT_EQ(ToFile.ExitCode, 1);
  EXPECT_NE(ToFile.Err.find("row 3: EAN-13: 11 digits"), std::string::npos) << ToFile.Err;
  EXPECT_NE(ToFile.Err.find("3 written, 1 failed"), std::string::npos) << ToFile.Err;
  ExpectTheWrittenRows(LabelsIn(Stream));

  const TRun ToOutput =
      RunCli(QStringList{"batch", Input, "--format", "zpl", "--output", "-"} + BatchOptions);
  EXPECT_EQ(ToOutput.ExitCode, 1);
  EXPECT_NE(ToOutput.Err.find("3 written, 1 failed"), std::string::npos) << ToOutput.Err;
  EXPECT_EQ(ToOutput.Out, ReadAll(Stream).toStdString());
}

TEST(ZplBatch, RowInTheNameIsAFileEach) {
  QTemporaryDir Folder;
  const QString Input = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(Input, Table));
  const TRun Run = RunCli(
      QStringList{"batch", Input, "--output", Folder.filePath("label-{row}.zpl")} + BatchOptions);
  EXPECT_EQ(Run.ExitCode, 1);
  std::vector<TZplLabelRead> Labels;
  for (const char* Row : {"1", "2", "4"}) {
    const std::vector<TZplLabelRead> One =
        LabelsIn(Folder.filePath(QString("label-%1.zpl").arg(Row)));
    ASSERT_EQ(One.size(), 1u) << Row;
    Labels.push_back(One.front());
  }
  EXPECT_FALSE(QFile::exists(Folder.filePath("label-3.zpl")));
  ExpectTheWrittenRows(Labels);
}

TEST(ZplBatch, ANoSnapColumnKeepsItsRowsTrueSize) {
  QTemporaryDir Folder;
  const QString Input = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(Input, "text,no-snap\n400638133393,\n400638133393,yes\n"));
  const QString Stream = Folder.filePath("labels.zpl");
  const TRun Run = RunCli({"batch", Input, "--type", "EAN_13", "--x-dim", "0.33", "--dpi", "300",
                           "--no-text", "--output", Stream});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  const std::vector<TZplLabelRead> Labels = LabelsIn(Stream);
  ASSERT_EQ(Labels.size(), 2u);
  // 4 dots a module against 3.9.
  EXPECT_LT(Labels[1].Width, Labels[0].Width);
  for (const TZplLabelRead& Label : Labels)
    EXPECT_EQ(ScanImage(Picture(Label), {EAN_13, false}).Text, "4006381333931");
}

// Rows drawn on many workers finish out of turn; the stream still holds them in order.
TEST(ZplBatch, ManyWorkersKeepTheRowOrder) {
  QTemporaryDir Folder;
  QByteArray Lines;
  constexpr int Rows = 120;
  for (int Row = 0; Row < Rows; ++Row)
    Lines += "ROW " + QByteArray::number(Row) +
             (Row % 7 == 0 ? " LONGER TEXT FOR A LARGER SYMBOL" : "") + "\n";
  const QString Input = Folder.filePath("texts.txt");
  ASSERT_TRUE(WriteAll(Input, Lines));
  const QString Stream = Folder.filePath("labels.zpl");
  const TRun Run = RunCli({"batch", Input, "--type", "QR", "--dpi", "203", "--x-dim", "0.5",
                           "--jobs", "8", "--output", Stream});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  const std::vector<TZplLabelRead> Labels = LabelsIn(Stream);
  ASSERT_EQ(Labels.size(), static_cast<std::size_t>(Rows));
  const QList<QByteArray> Texts = Lines.split('\n');
  for (int Row = 0; Row < Rows; ++Row)
    EXPECT_EQ(ScanImage(Picture(Labels[static_cast<std::size_t>(Row)]), {QR, false}).Text,
              Texts[Row].toStdString());
}

// A stream that cannot be written whole is not written: the file it would replace stays.
TEST(ZplBatch, AStreamThatFailsLeavesTheOldFile) {
  QTemporaryDir Folder;
  const QString Input = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(Input, Table));
  const QString Stream = Folder.filePath("labels.zpl");
  ASSERT_TRUE(WriteAll(Stream, "old labels"));
  TChildSetup Limited;
  Limited.FileSizeLimit = 300;  // less than the three labels
  const TRun Run = RunCli(QStringList{"batch", Input, "--output", Stream} + BatchOptions, Limited);
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_NE(Run.Err.find("File too large"), std::string::npos) << Run.Err;
  EXPECT_NE(Run.Err.find("0 written, 4 failed"), std::string::npos) << Run.Err;
  EXPECT_EQ(ReadAll(Stream), "old labels");
  EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files).size(), 2)
      << QDir(Folder.path()).entryList(QDir::Files).join(" ").toStdString();
}

}  // namespace
