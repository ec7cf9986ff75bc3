// The preview's zoom: the barcode at its own size in its own place (100 %, the start-up
// view), or as large as the barcode panel holds it, centred, growing with the window.
#pragma once

#include <QPoint>
#include <QToolButton>

#include "WindowState.h"

class QScrollArea;
class TBarcode;

// The scale that fits Drawing into Room: the largest whole multiple, so that every module
// keeps whole pixels, or the fraction below one that a drawing larger than the room needs.
double FittingScale(QSize Drawing, QSize Room);

class TPreviewZoom : public QToolButton {
  Q_OBJECT

 public:
  // Home is the barcode's place at 100 %; Margin the light kept around it when fitting.
  TPreviewZoom(TBarcode& Barcode, QScrollArea& Panel, QPoint Home, int Margin, QWidget* Parent);

  TZoom Zoom() const { return isChecked() ? TZoom::Fit : TZoom::Actual; }
  // Sets the zoom without raising Changed.
  void SetZoom(TZoom Zoom);
  // Sizes and places the barcode for the zoom; every change of the barcode or the panel
  // ends here.
  void Apply();
  // Keeps the button in the barcode panel's top right corner.
  void Place();

 signals:
  void Changed();

 private:
  TBarcode& FBarcode;
  QScrollArea& FPanel;
  QPoint FHome;
  int FMargin;
};
