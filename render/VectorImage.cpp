#include "VectorImage.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QSvgGenerator>
#include <cmath>
#include <memory>

#include "ImageSurface.h"

namespace {

constexpr double PointsPerInch = 72.0;

// Text as filled outlines: a vector device would otherwise name a font and leave the
// glyphs to whatever the reader has.
class TOutlineCanvas final : public TQtCanvas {
 public:
  using TQtCanvas::TQtCanvas;

 protected:
  void DrawTextRun(QPainter& Target, const TTextRun& Run) override {
    const QRawFont Font = Run.Glyphs->rawFont();
    const QList<quint32> Glyphs = Run.Glyphs->glyphIndexes();
    const QList<QPointF> Positions = Run.Glyphs->positions();
    QPainterPath Outline;
    for (qsizetype Index = 0; Index < Glyphs.size(); ++Index) {
      Outline.addPath(Font.pathForGlyph(Glyphs[Index]).translated(Positions[Index]));
    }
    Target.save();
    Target.translate(Run.Pen);
    Target.rotate(Run.Degrees);
    Target.fillPath(Outline, QColor(Qt::black));
    Target.restore();
  }
};

TSize Measure(const TDrawCallback& Draw, std::int32_t Margin, TResolution Resolution) {
  TSize Size;
  QImage Empty;
  TImageCanvas Canvas(Empty, Resolution);
  Draw(Canvas, Margin, Margin, Size);
  return Size;
}

void Paint(QPaintDevice& Device, const TDrawCallback& Draw, std::int32_t Margin, QSize Whole) {
  QPainter Painter(&Device);
  Painter.fillRect(QRect(QPoint(), Whole), Qt::white);
  TOutlineCanvas Canvas(Painter);
  TSize Size;
  Draw(Canvas, Margin, Margin, Size);
}

}  // namespace

QByteArray RenderVector(const TDrawCallback& Draw, std::int32_t Margin, TResolution Resolution,
                        const QByteArray& Format) {
  const TSize Size = Measure(Draw, Margin, Resolution);
  const QSize Whole(Size.Width + 2 * Margin, Size.Height + 2 * Margin);
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  if (Format == "svg") {
    QSvgGenerator Svg;
    Svg.setOutputDevice(&Buffer);
    Svg.setResolution(Resolution.X);
    Svg.setSize(Whole);
    Svg.setViewBox(QRect(QPoint(), Whole));
    Svg.setTitle("Barcode");
    Paint(Svg, Draw, Margin, Whole);
  } else {
    // The page's box in the file is whole points: the page takes the next whole point in
    // each direction (at most 0.35 mm of white right and below), so that nothing is cut.
    const auto Points = [](int Units, int PerInch) {
      return std::ceil(Units * PointsPerInch / PerInch - 1e-9);
    };
    const QSizeF Page(Points(Whole.width(), Resolution.X), Points(Whole.height(), Resolution.Y));
    QPdfWriter Pdf(&Buffer);
    Pdf.setResolution(Resolution.X);
    Pdf.setPageMargins(QMarginsF());
    Pdf.setPageSize(QPageSize(Page, QPageSize::Point, "Barcode", QPageSize::ExactMatch));
    const QSize PageUnits(static_cast<int>(std::ceil(Page.width() * Resolution.X / PointsPerInch)),
                          static_cast<int>(std::ceil(Page.height() * Resolution.Y / PointsPerInch)));
    Paint(Pdf, Draw, Margin, PageUnits);
  }
  return Bytes;
}

QByteArray RenderPdfPage(const TDrawCallback& Draw, std::int32_t Left, std::int32_t Top, QSizeF PageMM,
                         TResolution Resolution) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  QPdfWriter Pdf(&Buffer);
  Pdf.setResolution(Resolution.X);
  Pdf.setPageMargins(QMarginsF());
  Pdf.setPageSize(QPageSize(PageMM, QPageSize::Millimeter, "Label", QPageSize::ExactMatch));
  const QSizeF Points = Pdf.pageLayout().fullRectPoints().size();
  const QSize PageUnits(static_cast<int>(std::ceil(Points.width() * Resolution.X / PointsPerInch)),
                        static_cast<int>(std::ceil(Points.height() * Resolution.Y / PointsPerInch)));
  {
    QPainter Painter(&Pdf);
    Painter.fillRect(QRect(QPoint(), PageUnits), Qt::white);
    TOutlineCanvas Canvas(Painter);
    TSize Size;
    Draw(Canvas, Left, Top, Size);
  }
  return Bytes;
}
