#include "ImageFile.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "BarLL.h"

namespace {

[[noreturn]] void Fail(const QString& What, const QString& FileName, const QString& Reason) {
  throw EOverflow(QString("%1 \"%2\": %3").arg(What, FileName, Reason).toStdString());
}

}  // namespace

QByteArray ImageFormatOf(const QString& FileName) {
  const QString Suffix = QFileInfo(FileName).suffix().toLower();
  if (Suffix == "bmp" || Suffix == "png") return Suffix.toLatin1();
  return {};
}

void WriteImageFile(const QImage& Image, const QString& FileName, const QByteArray& Format) {
  const QByteArray Chosen = Format.isEmpty() ? ImageFormatOf(FileName) : Format.toLower();
  if (Chosen != "bmp" && Chosen != "png") {
    Fail("Cannot write file", FileName, "unknown image format (use .bmp or .png)");
  }
  // The BMP writer keeps palettes of 8 bits and less and writes everything else with 24
  // bits per pixel, which is what a BMP of ours must have.
  const QImage Written = Chosen == "bmp" ? Image.convertToFormat(QImage::Format_RGB32) : Image;

  QSaveFile File(FileName);
  if (!File.open(QIODevice::WriteOnly)) Fail("Cannot create file", FileName, File.errorString());
  QImageWriter Writer(&File, Chosen);
  if (!Writer.write(Written)) {
    File.cancelWriting();
    Fail("Cannot write file", FileName, Writer.errorString());
  }
  if (!File.commit()) Fail("Cannot write file", FileName, File.errorString());
}
