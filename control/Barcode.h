// The barcode control the program uses: sizes itself to its drawing, prints in pixel or
// metric map modes and renders into bitmaps for files and the clipboard.
#pragma once

#include <QString>
#include <optional>

#include "BarHL.h"

class TBarcode : public TCustomBarcode {
  Q_OBJECT

 public:
  explicit TBarcode(QWidget* Owner = nullptr);

  bool AutoSize() const { return FAutoSize; }
  void setAutoSize(bool Value);
  // Takes the size of the drawing as it stands, so that the next paint is whole rather
  // than clipped to the old size: called right after a property change, before the paint.
  // An encoding error keeps the size; the paint reports it.
  void FitToDrawing();
  // The drawing's own size on screen, before any preview scale; none while it cannot be
  // encoded.
  std::optional<TSize> DrawingSize();

  // Draws on a surface in MM_TEXT, MM_LOMETRIC or MM_HIMETRIC; X, Y and Size are in the
  // surface's logical units.
  void LoMetricPrint(TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize* Size = nullptr);

  // The barcode on white with Margin pixels on every side, at the display's resolution.
  void SaveToBMPFile(std::int32_t Margin, const QString& FileName);
  void CopyToClipboard(std::int32_t Margin);

 protected:
  bool ResizesToDrawing() const override { return FAutoSize; }

 private:
  QImage RenderBitmap(std::int32_t Margin);

  bool FAutoSize = true;
};
