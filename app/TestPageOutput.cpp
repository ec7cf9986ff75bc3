#include "TestPageOutput.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <memory>

#include "Barcode.h"
#include "ImageSurface.h"
#include "Printing.h"

namespace {

constexpr double MillimetresPerInch = 25.4;

// A page whose corner is the sheet's: the PDF's page and the picture have no margins.
class TSheetPage : public TPrintPage {
 public:
  explicit TSheetPage(TQtCanvas& Canvas) : FCanvas(Canvas) {}
  TCanvas& Canvas() override { return FCanvas; }
  QPoint PrintingOffset() const override { return {}; }
  void SetViewportOrigin(QPoint Origin) override { FCanvas.SetViewportOrigin(Origin.x(), Origin.y()); }
  void SetFontInPoints(const std::string& Face, int Points) override { FCanvas.SetFontPoints(Face, Points); }

 private:
  TQtCanvas& FCanvas;
};

QRect LayOut(TQtCanvas& Canvas) {
  TBarcode Temporary;
  SetUpTestPageBarcode(Temporary);
  TSheetPage Page(Canvas);
  return PrintTestPageOn(Page, Temporary);
}

}  // namespace

QRect TestPageCover(TResolution Resolution) {
  QImage Empty;
  TImageCanvas Canvas(Empty, Resolution);
  return LayOut(Canvas);
}

QImage TestPagePicture(QSizeF PaperMM, TResolution Resolution) {
  QImage Picture(static_cast<int>(std::ceil(PaperMM.width() * Resolution.X / MillimetresPerInch)),
                 static_cast<int>(std::ceil(PaperMM.height() * Resolution.Y / MillimetresPerInch)),
                 QImage::Format_Grayscale8);
  Picture.fill(Qt::white);
  {
    TImageCanvas Canvas(Picture, Resolution);
    LayOut(Canvas);
  }
  return Picture;
}

QByteArray TestPagePdf(QSizeF PaperMM, int Dpi) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  QPdfWriter Pdf(&Buffer);
  Pdf.setResolution(Dpi);
  Pdf.setPageMargins(QMarginsF());
  Pdf.setPageSize(QPageSize(PaperMM, QPageSize::Millimeter, QStringLiteral("Sheet"), QPageSize::ExactMatch));
  {
    QPainter Painter(&Pdf);
    TQtCanvas Canvas(Painter);
    LayOut(Canvas);
  }
  return Bytes;
}
