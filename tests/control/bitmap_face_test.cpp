// A face with bitmap strikes only (Terminus, from fonts-terminus-otb): whatever size is
// asked for, its cell keeps the height of its strike. The control paints such a barcode
// and saves it as a bitmap, with the digits at the strike's own size, and both scan.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "Barcode.h"
#include "Decode.h"

namespace {

constexpr char BitmapFaceName[] = "Terminus";
// The strike Qt picks for the face, ascent plus descent.
constexpr int StrikeCell = 12;
constexpr int Margin = 10;

// The smallest rectangle holding every pixel dark in Image and light in Other.
QRect InkOnlyIn(const QImage& Image, const QImage& Other) {
  QRect Box;
  for (int Y = 0; Y < Image.height(); ++Y) {
    for (int X = 0; X < Image.width(); ++X) {
      if (qGray(Image.pixel(X, Y)) < 128 && qGray(Other.pixel(X, Y)) >= 128)
        Box |= QRect(X, Y, 1, 1);
    }
  }
  return Box;
}

// The digits of the bitmap face against those of a scalable face asked for in the same
// cell: the bars stand where they stood, from the top; the digits below them differ, and
// the drawing of the scalable face is taller by the difference of the cells. The bitmap
// face's digits stay within its strike's cell, the scalable face's are taller.
void ExpectDigitsAtTheStrikesSize(const QImage& BitmapFace, const QImage& ScalableFace) {
  ASSERT_EQ(BitmapFace.width(), ScalableFace.width());
  ASSERT_LT(BitmapFace.height(), ScalableFace.height());
  const QImage Top = ScalableFace.copy(BitmapFace.rect());
  const QRect Bitmap = InkOnlyIn(BitmapFace, Top);
  const QRect Scalable = InkOnlyIn(Top, BitmapFace);
  ASSERT_FALSE(Bitmap.isEmpty());
  EXPECT_LE(Bitmap.height(), StrikeCell);
  EXPECT_GT(Scalable.height(), StrikeCell);
}

class BitmapFace : public testing::Test {
 protected:
  void SetUp() override {
    // Without the face installed the test would only try a scalable fallback.
    ASSERT_EQ(QFontInfo(QFont(BitmapFaceName)).family(), QString(BitmapFaceName));
    Barcode.setBar_CodeType(EAN_13);
    Barcode.setBar_Caption("400638133393");
    Barcode.setBar_ModuleWidth(SC9);
    Barcode.setBar_Fontname(BitmapFaceName);
  }

  // The control painted by its own paint event onto white, with a margin all round.
  QImage Painted() {
    QImage Image(Barcode.width() + 2 * Margin, Barcode.height() + 2 * Margin, QImage::Format_RGB32);
    Image.fill(Qt::white);
    Barcode.render(&Image, QPoint(Margin, Margin), QRegion(), QWidget::DrawChildren);
    return Image;
  }

  QImage Saved(const char* Name) {
    const QString File = Folder.filePath(QString::fromLatin1(Name));
    Barcode.SaveToBMPFile(Margin, File);
    return QImage(File, "BMP").convertToFormat(QImage::Format_RGB32);
  }

  TBarcode Barcode;
  QTemporaryDir Folder;
};

TEST_F(BitmapFace, ThePaintedControlScansWithItsDigitsAtTheStrikesSize) {
  // The first paint takes the drawing's size, the next paints at that size.
  Barcode.show();
  for (int Round = 0; Round < 5; ++Round) QApplication::processEvents();
  const QImage Bitmap = Painted();
  EXPECT_EQ(ScanImage(Bitmap, {EAN_13, false}).Text, "4006381333931");
  Barcode.setBar_Fontname("Arial");
  for (int Round = 0; Round < 5; ++Round) QApplication::processEvents();
  ExpectDigitsAtTheStrikesSize(Bitmap, Painted());
}

TEST_F(BitmapFace, TheSavedBitmapScansWithItsDigitsAtTheStrikesSize) {
  const QImage Bitmap = Saved("terminus.bmp");
  ASSERT_FALSE(Bitmap.isNull());
  EXPECT_EQ(ScanImage(Bitmap, {EAN_13, false}).Text, "4006381333931");
  Barcode.setBar_Fontname("Arial");
  ExpectDigitsAtTheStrikesSize(Bitmap, Saved("arial.bmp"));
}

}  // namespace
