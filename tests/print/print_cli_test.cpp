// mervane-cli print against the tests' own scheduler (PrivateCups.h): what reaches the
// printer is read back page by page, measured and scanned.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <optional>

#include "CliRunner.h"
#include "Decode.h"
#include "GuiApplication.h"
#include "PdfPages.h"
#include "PrivateCups.h"
#include "ZplReader.h"

namespace {

constexpr int Dpi = 600;
constexpr double PixelsPerMM = Dpi / 25.4;
constexpr double ToleranceMM = 0.2;

// "mervane-pdf-7" on standard output: the job's id.
std::optional<int> JobId(const TRun& Run, const char* Queue) {
  const QRegularExpression Line(QStringLiteral("^%1-(\\d+)\\n$").arg(QString::fromLatin1(Queue)));
  const QRegularExpressionMatch Found = Line.match(QString::fromStdString(Run.Out));
  if (!Found.hasMatch()) return std::nullopt;
  return Found.captured(1).toInt();
}

class PrintCommand : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Cups.Started()) << Cups.Error().toStdString();
    ASSERT_TRUE(Folder.isValid());
    EnsureGuiApplication();
  }

  // The PDF the printer received for the job that Run reports, in a file of its own.
  QString ReceivedPdf(const TRun& Run) {
    const std::optional<int> Id = JobId(Run, TPrivateCups::PdfQueue);
    if (!Id) {
      ADD_FAILURE() << "no job on the PDF queue: " << Run.Out << Run.Err;
      return {};
    }
    const QString Path = Folder.filePath(QStringLiteral("job%1.pdf").arg(*Id));
    EXPECT_TRUE(WriteAll(Path, Cups.AwaitJob(TPrivateCups::PdfQueue, *Id)));
    return Path;
  }

  // The barcode as --output makes it at the same dpi: the size of its picture (a PNG's,
  // in whole dots), and where its ink lies in it (a PDF's, whose drawing the label's is:
  // a bitmap rounds each bar and glyph to dots).
  struct TPicture {
    QSize Size;  // pixels, quiet zones included
    QRect Ink;
  };
  TPicture Picture(const QStringList& Barcode) {
    const auto Made = [&](const QString& Name) {
      const QString Path = Folder.filePath(Name);
      const TRun Run = RunCli(Barcode + QStringList{QStringLiteral("--dpi"), QString::number(Dpi),
                                                    QStringLiteral("--output"), Path});
      EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
      return Path;
    };
    const QImage Png(Made(QStringLiteral("picture.png")));
    return {Png.size(),
            InkBounds(PdfPageGrey(Made(QStringLiteral("picture.pdf")), 1, Dpi, Folder.path()))};
  }

  TPrivateCups Cups;
  QTemporaryDir Folder;
};

const QStringList Ean13 = {QStringLiteral("--type"), QStringLiteral("EAN_13"),
                           QStringLiteral("--text"), QStringLiteral("400638133393")};

TEST_F(PrintCommand, ThreeCopiesOfA50x30LabelArePagesOfThatSizeWithTheBarcodeWhereAsked) {
  const struct {
    const char* Name;
    QStringList Place;
    QPointF AtMM;  // the picture's top-left corner; negative: centred
  } Cases[] = {
      {"at 3.5, 4", {QStringLiteral("--at"), QStringLiteral("3.5,4")}, {3.5, 4}},
      {"centred", {QStringLiteral("--centre")}, {-1, -1}},
  };
  const QStringList Barcode =
      Ean13 + QStringList{QStringLiteral("--x-dim"), QStringLiteral("0.264")};
  const TPicture Drawn = Picture(Barcode);
  ASSERT_FALSE(Drawn.Ink.isNull());
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Printed = RunCli(
        QStringList{QStringLiteral("print"), QStringLiteral("--printer"), TPrivateCups::PdfQueue,
                    QStringLiteral("--label"), QStringLiteral("50x30"), QStringLiteral("--copies"),
                    QStringLiteral("3"), QStringLiteral("--dpi"), QString::number(Dpi)} +
        Barcode + Case.Place);
    ASSERT_EQ(Printed.ExitCode, 0) << Printed.Err;
    const QString Pdf = ReceivedPdf(Printed);
    const std::vector<QSizeF> Boxes = PdfPageSizesMM(Pdf);
    ASSERT_EQ(Boxes.size(), 3u);
    const QPointF At = Case.AtMM.x() >= 0 ? Case.AtMM
                                          : QPointF((50 - Drawn.Size.width() / PixelsPerMM) / 2,
                                                    (30 - Drawn.Size.height() / PixelsPerMM) / 2);
    for (int Number = 1; Number <= 3; ++Number) {
      SCOPED_TRACE(Number);
      EXPECT_NEAR(Boxes[static_cast<std::size_t>(Number - 1)].width(), 50, ToleranceMM);
      EXPECT_NEAR(Boxes[static_cast<std::size_t>(Number - 1)].height(), 30, ToleranceMM);
      const QImage Label = PdfPageGrey(Pdf, Number, Dpi, Folder.path());
      const QRect Bars = InkBounds(Label);
      ASSERT_FALSE(Bars.isNull());
      EXPECT_NEAR(Bars.left() / PixelsPerMM, At.x() + Drawn.Ink.left() / PixelsPerMM, ToleranceMM);
      EXPECT_NEAR(Bars.top() / PixelsPerMM, At.y() + Drawn.Ink.top() / PixelsPerMM, ToleranceMM);
      EXPECT_NEAR(Bars.width() / PixelsPerMM, Drawn.Ink.width() / PixelsPerMM, ToleranceMM);
      EXPECT_NEAR(Bars.height() / PixelsPerMM, Drawn.Ink.height() / PixelsPerMM, ToleranceMM);
      EXPECT_EQ(ScanImage(Label, {EAN_13}).Text, "4006381333931");
    }
  }
}

// A label printer's own language to its raw queue: the label in its dots, the copies
// made by the printer (^PQ), the barcode where --at puts it, the dots reading back.
TEST_F(PrintCommand, AZplLabelGoesRawToTheQueueInItsDotsWithItsCopies) {
  const struct {
    int Dpi;
    std::int32_t Width, Length;  // 50 x 30 mm in whole dots, rounded down
    std::int32_t AtX, AtY;       // 2, 3 mm
  } Cases[] = {{203, 399, 239, 16, 24}, {300, 590, 354, 24, 35}, {600, 1181, 708, 47, 71}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Dpi);
    const TRun Printed = RunCli(
        QStringList{QStringLiteral("print"), QStringLiteral("--printer"), TPrivateCups::RawQueue,
                    QStringLiteral("--format"), QStringLiteral("zpl"), QStringLiteral("--label"),
                    QStringLiteral("50x30"), QStringLiteral("--at"), QStringLiteral("2,3"),
                    QStringLiteral("--copies"), QStringLiteral("2"), QStringLiteral("--dpi"),
                    QString::number(Case.Dpi), QStringLiteral("--x-dim"), QStringLiteral("0.264")} +
        Ean13);
    ASSERT_EQ(Printed.ExitCode, 0) << Printed.Err;
    const std::optional<int> Id = JobId(Printed, TPrivateCups::RawQueue);
    ASSERT_TRUE(Id) << Printed.Out;
    const QByteArray Received = Cups.AwaitJob(TPrivateCups::RawQueue, *Id);
    const std::vector<TZplLabelRead> Labels = ReadZplLabels(Received.toStdString());
    ASSERT_EQ(Labels.size(), 1u);
    const TZplLabelRead& Label = Labels[0];
    EXPECT_EQ(Label.Width, Case.Width);
    EXPECT_EQ(Label.Length, Case.Length);
    EXPECT_EQ(Label.Copies, 2);
    ASSERT_EQ(Label.Graphics.size(), 1u);
    EXPECT_NEAR(Label.Graphics[0].X, Case.AtX, 1);
    EXPECT_NEAR(Label.Graphics[0].Y, Case.AtY, 1);
    QImage Picture(Label.Width, Label.Length, QImage::Format_Grayscale8);
    for (std::int32_t Y = 0; Y < Label.Length; ++Y)
      for (std::int32_t X = 0; X < Label.Width; ++X)
        Picture.scanLine(Y)[X] = Label.Printed(X, Y) ? 0 : 255;
    EXPECT_EQ(ScanImage(Picture, {EAN_13}).Text, "4006381333931");
  }
  // Only --format zpl goes to a printer: any other format is a file's.
  const TRun Png = RunCli(QStringList{QStringLiteral("print"), QStringLiteral("--printer"),
                                      TPrivateCups::RawQueue, QStringLiteral("--format"),
                                      QStringLiteral("png")} +
                          Ean13);
  EXPECT_EQ(Png.ExitCode, 2);
  EXPECT_NE(Png.Err.find("--format does not apply to print"), std::string::npos) << Png.Err;
}

TEST_F(PrintCommand, WithoutLabelOrQueueTheDefaultDestinationAndItsMediaAreTaken) {
  ASSERT_EQ(Cups.Run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), TPrivateCups::PdfQueue}),
            std::nullopt);
  const TRun Printed = RunCli(QStringList{QStringLiteral("print")} + Ean13);
  ASSERT_EQ(Printed.ExitCode, 0) << Printed.Err;
  const QString Pdf = ReceivedPdf(Printed);
  const std::vector<QSizeF> Boxes = PdfPageSizesMM(Pdf);
  ASSERT_EQ(Boxes.size(), 1u);
  // The queue's default media, 100 x 150 mm.
  EXPECT_NEAR(Boxes[0].width(), 100, ToleranceMM);
  EXPECT_NEAR(Boxes[0].height(), 150, ToleranceMM);
  EXPECT_EQ(ScanImage(PdfPageGrey(Pdf, 1, Dpi, Folder.path()), {EAN_13}).Text, "4006381333931");
}

TEST_F(PrintCommand, ALabelTheQueueDoesNotListIsACustomSize) {
  const TRun Printed = RunCli(QStringList{QStringLiteral("print"), QStringLiteral("--printer"),
                                          TPrivateCups::PdfQueue, QStringLiteral("--label"),
                                          QStringLiteral("60x35")} +
                              Ean13);
  ASSERT_EQ(Printed.ExitCode, 0) << Printed.Err;
  const std::vector<QSizeF> Boxes = PdfPageSizesMM(ReceivedPdf(Printed));
  ASSERT_EQ(Boxes.size(), 1u);
  // The spooler's filters give a custom size in whole points, cut down: up to 0.35 mm less.
  EXPECT_NEAR(Boxes[0].width(), 60, 25.4 / 72);
  EXPECT_NEAR(Boxes[0].height(), 35, 25.4 / 72);
  EXPECT_LE(Boxes[0].width(), 60.0);
}

TEST_F(PrintCommand, WhatCannotBePrintedIsAnErrorWithTheReasonAndNoJob) {
  const QStringList ToPdf = {QStringLiteral("print"), QStringLiteral("--printer"),
                             TPrivateCups::PdfQueue};
  // A Code 128 of 40 characters at 0.5 mm: 224.5 mm with its quiet zones.
  const QStringList Long = {
      QStringLiteral("--type"),  QStringLiteral("CODE128_B"),
      QStringLiteral("--text"),  QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"),
      QStringLiteral("--x-dim"), QStringLiteral("0.5")};
  const struct {
    const char* Name;
    std::function<void()> Arrange;
    QStringList Arguments;
    QString Error;  // a pattern
  } Cases[] = {
      {"larger than the label", [] {},
       ToPdf + Long + QStringList{QStringLiteral("--label"), QStringLiteral("100x50")},
       QStringLiteral(
           "the barcode is 2\\d\\d\\.\\d × \\d+(\\.\\d)? mm, larger than the 100 × 50 mm label")},
      {"past the right edge at its place", [] {},
       ToPdf + Ean13 +
           QStringList{QStringLiteral("--label"), QStringLiteral("50x30"), QStringLiteral("--at"),
                       QStringLiteral("20,2")},
       QStringLiteral("the barcode is 3\\d(\\.\\d)? × 2\\d(\\.\\d)? mm: at 20, 2 mm from the "
                      "top-left corner it runs "
                      "\\d+(\\.\\d+)? mm past the right edge of the 50 × 30 mm label")},
      {"no default printer", [] {}, QStringList{QStringLiteral("print")} + Ean13,
       QStringLiteral(
           "no default printer: give --printer QUEUE; the queues are mervane-pdf and mervane-raw")},
      {"unknown queue", [] {},
       QStringList{QStringLiteral("print"), QStringLiteral("--printer"), QStringLiteral("labels")} +
           Ean13,
       QStringLiteral("no print queue \"labels\": the queues are mervane-pdf and mervane-raw")},
      {"rejecting queue",
       [this] {
         EXPECT_EQ(Cups.Run(QStringLiteral("cupsreject"),
                            {QStringLiteral("-r"), QStringLiteral("labels run out"),
                             TPrivateCups::PdfQueue}),
                   std::nullopt);
       },
       ToPdf + Ean13,
       QStringLiteral("the printer queue \"mervane-pdf\" does not accept jobs: labels run out; "
                      "nothing was printed")},
      {"stopped queue",
       [this] {
         EXPECT_EQ(Cups.Run(QStringLiteral("cupsaccept"), {TPrivateCups::PdfQueue}), std::nullopt);
         EXPECT_EQ(
             Cups.Run(QStringLiteral("cupsdisable"),
                      {QStringLiteral("-r"), QStringLiteral("paper jam"), TPrivateCups::PdfQueue}),
             std::nullopt);
       },
       ToPdf + Ean13,
       QStringLiteral(
           "the printer queue \"mervane-pdf\" is stopped: paper jam; nothing was printed")},
      // Last: the cases above ask the scheduler.
      {"no spooler", [] { qputenv("CUPS_SERVER", "/nonexistent/cups.sock"); }, ToPdf + Ean13,
       QStringLiteral("no print queue \"mervane-pdf\": the print spooler at /nonexistent/cups.sock "
                      "cannot be reached \\(.+\\)")},
  };
  // A home of its own: no client configuration of the user's names a default.
  qputenv("HOME", Folder.path().toLocal8Bit());
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Case.Arrange();
    const TRun Refused = RunCli(Case.Arguments);
    EXPECT_EQ(Refused.ExitCode, 1);
    EXPECT_EQ(Refused.Out, "");
    const QRegularExpression Expected(QStringLiteral("^mervane-cli: %1\\n$").arg(Case.Error));
    EXPECT_TRUE(Expected.match(QString::fromStdString(Refused.Err)).hasMatch()) << Refused.Err;
  }
  qputenv("CUPS_SERVER", Cups.Socket().toLocal8Bit());
  // Nothing reached a printer, and no job waits on a queue either.
  EXPECT_EQ(Cups.ReceivedJobs(), QStringList());
  EXPECT_EQ(ProgramOutput(QStringLiteral("lpstat"), {QStringLiteral("-o")}), QString());
}

TEST_F(PrintCommand,
       ABatchPrintsAJobPerRowWithTheRowsCopiesAndLabelsAndReportsTheRowThatDoesNotFit) {
  const QString Table = Folder.filePath(QStringLiteral("labels.csv"));
  ASSERT_TRUE(WriteAll(Table,
                       "type,text,copies,label,at\n"
                       "EAN_13,400638133393,2,50x30,\n"
                       "CODE128_B,ABCDEFGHIJKLMNOPQRSTUVWXYZ,1,50x30,\n"
                       "EAN_8,4711000,1,100x50,\"2,3\"\n"));
  const TRun Printed =
      RunCli({QStringLiteral("print"), QStringLiteral("batch"), Table, QStringLiteral("--printer"),
              TPrivateCups::PdfQueue, QStringLiteral("--dpi"), QString::number(Dpi)});
  EXPECT_EQ(Printed.ExitCode, 1);
  const QStringList Jobs = QString::fromStdString(Printed.Out).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(Jobs.size(), 2) << Printed.Out << Printed.Err;
  EXPECT_TRUE(
      QRegularExpression(
          QStringLiteral("^mervane-cli: row 2: the barcode is \\d+(\\.\\d)? × \\d+(\\.\\d)? mm, "
                         "larger than the 50 × 30 mm label\\nmervane-cli: 2 printed, 1 failed\\n$"))
          .match(QString::fromStdString(Printed.Err))
          .hasMatch())
      << Printed.Err;
  const struct {
    int Pages;
    double Width, Height;
    btCodeTypes Type;
    const char* Text;
  } Expected[] = {{2, 50, 30, EAN_13, "4006381333931"}, {1, 100, 50, EAN_8, "47110007"}};
  for (int Index = 0; Index < 2; ++Index) {
    SCOPED_TRACE(Index);
    const auto& Job = Expected[Index];
    const QString Pdf = ReceivedPdf(TRun{0, 0, Jobs[Index].toStdString() + "\n", "", 0});
    const std::vector<QSizeF> Boxes = PdfPageSizesMM(Pdf);
    ASSERT_EQ(Boxes.size(), static_cast<std::size_t>(Job.Pages));
    EXPECT_NEAR(Boxes[0].width(), Job.Width, ToleranceMM);
    EXPECT_NEAR(Boxes[0].height(), Job.Height, ToleranceMM);
    EXPECT_EQ(ScanImage(PdfPageGrey(Pdf, 1, Dpi, Folder.path()), {Job.Type}).Text, Job.Text);
  }
}

}  // namespace
