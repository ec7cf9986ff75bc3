// The barcode control: one barcode with validated properties that repaints after every
// change and draws the same barcode on any other surface.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>

#include "BarLL.h"

class TCustomBarcode : public QWidget {
  Q_OBJECT

 public:
  explicit TCustomBarcode(QWidget* Owner = nullptr);
  ~TCustomBarcode() override;

  // The code text and the add-on are 8-bit bytes; conversions from what a person typed
  // belong to the window.
  std::string Bar_Caption() const;
  void setBar_Caption(std::string_view Value);
  std::string Bar_CodeAddon() const;
  void setBar_CodeAddon(std::string_view Value);
  btCodeTypes Bar_CodeType() const;
  void setBar_CodeType(btCodeTypes Value);
  std::string Bar_Fontname() const;
  void setBar_Fontname(const std::string& Value);
  std::int32_t Bar_Fontscaling() const;
  void setBar_Fontscaling(std::int32_t Value);
  std::int32_t Bar_HeightPercent() const;
  void setBar_HeightPercent(std::int32_t Value);
  bool Bar_HighDensity() const;
  void setBar_HighDensity(bool Value);
  bool Bar_HumanReadable() const;
  void setBar_HumanReadable(bool Value);
  btCodeSizes Bar_ModuleWidth() const;
  void setBar_ModuleWidth(btCodeSizes Value);
  btCodeRatio Bar_Ratio() const;
  void setBar_Ratio(btCodeRatio Value);
  btCodeRotate Bar_Rotation() const;
  void setBar_Rotation(btCodeRotate Value);
  bool Bar_WidthReduce() const;
  void setBar_WidthReduce(bool Value);
  bool Bar_ZoomSize() const;
  void setBar_ZoomSize(bool Value);
  // The two-dimensional symbologies' options (level, version, size, GS1 input); the
  // linear ones ignore them.
  TMatrixOptions Bar_MatrixOptions() const;
  void setBar_MatrixOptions(const TMatrixOptions& Value);

  // Draws the barcode with its top-left corner at (X, Y); Size, when given, receives
  // the output size. Encoding errors propagate.
  // All the properties above at once, as the library takes them.
  const TBarcodeParams& Params() const { return FLLBarcode.Params; }

  void DrawOnCanvas(TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize* Size = nullptr);

  // The preview on screen drawn this many times its size (1: as it always was); the
  // drawing on every other surface keeps its own size.
  double PreviewScale() const { return FPreviewScale; }
  void setPreviewScale(double Value);
  // A drawing's size as the preview shows it.
  TSize ScaledSize(TSize Size) const;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  // Whether a paint makes the control as large as its drawing.
  virtual bool ResizesToDrawing() const { return true; }
  // Every accepted property change: store has happened, now repaint.
  void Changed();

 private:
  void AdoptSize(TSize Size);

  TLLBarcode FLLBarcode;
  // Counts accepted changes, so that a failing paint is reported once per change that
  // caused it and not again for each repaint (an error box over the control repaints it).
  std::uint64_t FChangeCount = 0;
  std::uint64_t FReportedChange = ~std::uint64_t{0};
  // An error box of this control is queued or open: one box at a time.
  bool FErrorBoxPending = false;
  double FPreviewScale = 1;
};
