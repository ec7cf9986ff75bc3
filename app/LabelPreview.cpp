#include "LabelPreview.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr double MillimetresPerInch = 25.4;
// Room round the page, and the line under it that says the scale.
constexpr int Border = 8;
constexpr int ScaleLineHeight = 18;
const QColor Desk(0x9a, 0x9a, 0x9a);
const QColor Overflow(0xc0, 0x00, 0x00);

}  // namespace

TLabelPreview::TLabelPreview(QWidget* Parent) : QWidget(Parent) {
  setMinimumSize(240, 180);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize TLabelPreview::sizeHint() const { return {420, 320}; }

void TLabelPreview::ShowLabel(TMillimetres Label, const QImage& Barcode, const QRectF& BarcodeMM, bool Fits) {
  FLabel = Label;
  FBarcode = Barcode;
  FBarcodeMM = BarcodeMM;
  FFits = Fits;
  update();
}

void TLabelPreview::ShowPage(TMillimetres Label) { ShowLabel(Label, {}, {}, true); }

double TLabelPreview::TrueScale() const { return logicalDpiX() / MillimetresPerInch; }

QRectF TLabelPreview::Available() const {
  return QRectF(rect()).adjusted(Border, Border, -Border, -Border - ScaleLineHeight);
}

// The whole page stays in view: a barcode running past it is seen where it runs off.
double TLabelPreview::Scale() const {
  const QRectF Room = Available();
  const double Width = static_cast<double>(FLabel.Width);
  const double Height = static_cast<double>(FLabel.Height);
  if (Width <= 0 || Height <= 0 || Room.width() <= 0 || Room.height() <= 0) return TrueScale();
  return std::min({TrueScale(), Room.width() / Width, Room.height() / Height});
}

QString TLabelPreview::ScaleText() const {
  const double Ratio = Scale() / TrueScale();
  if (Ratio >= 0.9995) return tr("True size");
  return tr("Scaled to %1 %").arg(Ratio * 100, 0, 'f', 0);
}

QRectF TLabelPreview::PageRect() const {
  const double PerMM = Scale();
  const QSizeF Page(static_cast<double>(FLabel.Width) * PerMM, static_cast<double>(FLabel.Height) * PerMM);
  const QRectF Room = Available();
  return {QPointF(Room.center().x() - Page.width() / 2, Room.center().y() - Page.height() / 2), Page};
}

QRectF TLabelPreview::BarcodeRect() const {
  if (FBarcode.isNull()) return {};
  const double PerMM = Scale();
  const QPointF Origin = PageRect().topLeft();
  return {Origin + FBarcodeMM.topLeft() * PerMM, FBarcodeMM.size() * PerMM};
}

void TLabelPreview::PaintLabel(QPainter& Painter, QPointF Origin, double PixelsPerMM) const {
  const QRectF Page(Origin, QSizeF(static_cast<double>(FLabel.Width), static_cast<double>(FLabel.Height)) * PixelsPerMM);
  Painter.fillRect(Page, Qt::white);
  if (FBarcode.isNull()) return;
  const QRectF Barcode(Origin + FBarcodeMM.topLeft() * PixelsPerMM, FBarcodeMM.size() * PixelsPerMM);
  Painter.save();
  // The drawing is at the printer's dots, finer than a screen's: smoothed, a bar of less
  // than a screen pixel still shows as grey rather than coming and going.
  Painter.setRenderHint(QPainter::SmoothPixmapTransform);
  Painter.drawImage(Barcode, FBarcode);
  if (!FFits) {
    Painter.setPen(QPen(Overflow, 2));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(Barcode);
  }
  Painter.restore();
}

void TLabelPreview::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.fillRect(rect(), Desk);
  const QRectF Page = PageRect();
  PaintLabel(Painter, Page.topLeft(), Scale());
  Painter.setPen(Qt::black);
  Painter.drawRect(Page.adjusted(-0.5, -0.5, 0.5, 0.5));
  Painter.drawText(QRectF(0, height() - Border - ScaleLineHeight, width(), ScaleLineHeight), Qt::AlignCenter,
                   ScaleText());
}
