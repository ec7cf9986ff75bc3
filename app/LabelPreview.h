// The label as it will print: the page and the barcode at its place on it, at true size
// on screen (millimetres through the screen's dots per inch) or, where the page is larger
// than the preview, scaled down to fit with the scale said.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "LabelLayout.h"

class TLabelPreview : public QWidget {
  Q_OBJECT

 public:
  explicit TLabelPreview(QWidget* Parent = nullptr);

  // Barcode is the drawing with its quiet zones; BarcodeMM its place and size on the
  // label, which may run past the page (then it is framed as not fitting).
  void ShowLabel(TMillimetres Label, const QImage& Barcode, const QRectF& BarcodeMM, bool Fits);
  // The page alone: the barcode cannot be drawn.
  void ShowPage(TMillimetres Label);

  // Screen pixels per millimetre at true size, and as shown now.
  double TrueScale() const;
  double Scale() const;
  // "True size", "Scaled to 45 %".
  QString ScaleText() const;
  // Where the page and the barcode are on the widget now, in its pixels.
  QRectF PageRect() const;
  QRectF BarcodeRect() const;

  // Paints the label with its top-left corner at Origin, PixelsPerMM across and down:
  // what the widget shows, at any scale (a test's, finer than a screen's).
  void PaintLabel(QPainter& Painter, QPointF Origin, double PixelsPerMM) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  QRectF Available() const;

  TMillimetres FLabel{50, 30};
  QImage FBarcode;
  QRectF FBarcodeMM;
  bool FFits = true;
};
