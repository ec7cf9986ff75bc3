// A drawing surface on a QImage for bitmap output: bars are written straight into the
// pixels, since a painter fill per bar costs far more than the bars themselves; a painter
// is opened only for text and for pixel formats not written here.
#pragma once

#include <QImage>
#include <QPainter>
#include <optional>

#include "QtSurface.h"

class TImageCanvas : public TQtCanvas {
 public:
  // Resolution from the image's dots per metre.
  explicit TImageCanvas(QImage& Image);
  // A given resolution, also for an empty image, which keeps no dots per metre: the
  // surface measures text and reports sizes without drawing anything.
  TImageCanvas(QImage& Image, TResolution Resolution);
  ~TImageCanvas() override;

 protected:
  QPainter* Painter() override;
  void FillDeviceRect(const QRect& Rect, QRgb Color) override;
  // Strings recur from one drawing to the next (every repaint, every copy of the same
  // barcode): each is kept as a finished coverage mask and blended in one pass, which
  // costs a fraction of blending its glyphs one by one.
  void DrawTextRun(QPainter& Target, const TTextRun& Run) override;

 private:
  QImage& FImage;
  std::optional<QPainter> FPainter;
};

// Dots per metre for a resolution in units per inch, and back, as QImage keeps them.
int ToDotsPerMetre(int UnitsPerInch);
int ToUnitsPerInch(int DotsPerMetre);
