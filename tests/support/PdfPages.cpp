#include "PdfPages.h"

#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr double PointsPerMM = 72 / 25.4;

}  // namespace

QString ProgramOutput(const QString& Program, const QStringList& Arguments) {
  QProcess Process;
  Process.start(Program, Arguments);
  Process.waitForFinished(120000);
  return QString::fromLocal8Bit(Process.readAllStandardOutput());
}

std::vector<QSizeF> PdfPageSizesMM(const QString& Pdf) {
  const QString Info = ProgramOutput(
      QStringLiteral("pdfinfo"), {QStringLiteral("-box"), QStringLiteral("-f"), QStringLiteral("1"),
                                  QStringLiteral("-l"), QStringLiteral("9999"), Pdf});
  std::vector<QSizeF> Sizes;
  const QRegularExpression Box(
      QStringLiteral("^Page +\\d+ MediaBox: +(\\S+) +(\\S+) +(\\S+) +(\\S+)"),
      QRegularExpression::MultilineOption);
  for (auto Match = Box.globalMatch(Info); Match.hasNext();) {
    const QRegularExpressionMatch Found = Match.next();
    Sizes.emplace_back((Found.captured(3).toDouble() - Found.captured(1).toDouble()) / PointsPerMM,
                       (Found.captured(4).toDouble() - Found.captured(2).toDouble()) / PointsPerMM);
  }
  return Sizes;
}

QImage PdfPageGrey(const QString& Pdf, int Number, int Dpi, const QString& Folder) {
  const QString Prefix = Folder + "/page" + QString::number(Number);
  ProgramOutput(
      QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
       QStringLiteral("-f"), QString::number(Number), QStringLiteral("-l"), QString::number(Number),
       QStringLiteral("-singlefile"), Pdf, Prefix});
  return QImage(Prefix + ".png").convertToFormat(QImage::Format_Grayscale8);
}

QRect InkBounds(const QImage& Grey) {
  int Left = Grey.width(), Top = Grey.height(), Right = -1, Bottom = -1;
  for (int Y = 0; Y < Grey.height(); ++Y) {
    const uchar* Row = Grey.constScanLine(Y);
    for (int X = 0; X < Grey.width(); ++X) {
      if (Row[X] >= 128) continue;
      Left = std::min(Left, X);
      Right = std::max(Right, X);
      Top = std::min(Top, Y);
      Bottom = std::max(Bottom, Y);
    }
  }
  return Right < 0 ? QRect() : QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}
