#include "BarHL.h"

#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "ErrorBox.h"
#include "QtSurface.h"

namespace {

void CheckRange(std::int32_t Value, std::int32_t Low, std::int32_t High, const char* Message) {
  if (Value < Low || Value > High) throw EOverflow(Message);
}

}  // namespace

TCustomBarcode::TCustomBarcode(QWidget* Owner) : QWidget(Owner) { resize(69, 66); }

TCustomBarcode::~TCustomBarcode() = default;

void TCustomBarcode::Changed() {
  ++FChangeCount;
  update();
}

std::string TCustomBarcode::Bar_Caption() const {
  return FLLBarcode.Params.Caption;
}

void TCustomBarcode::setBar_Caption(std::string_view Value) {
  // The window's first types keep their property's fifty characters; a symbology that reads
  // more (GS1-128, Code 93, the matrix symbols) takes as much as it reads.
  if (Value.size() > std::max(MaxCaptionLength, CodeTextLimit(FLLBarcode.Params.CodeType))) {
    throw EOverflow("String exceeds maximum length");
  }
  FLLBarcode.Params.SetCaption(Value);
  Changed();
}

std::string TCustomBarcode::Bar_CodeAddon() const {
  return std::string(FLLBarcode.Params.CodeAddon,
                     strnlen(FLLBarcode.Params.CodeAddon, CodeAddonCapacity));
}

void TCustomBarcode::setBar_CodeAddon(std::string_view Value) {
  // Only the two add-on lengths exist: keep the digits, then take five, two or none.
  std::string Digits;
  for (char Character : Value) {
    if (Character >= '0' && Character <= '9') Digits += Character;
  }
  if (Digits.size() >= 5) {
    Digits.resize(5);
  } else if (Digits.size() >= 2) {
    Digits.resize(2);
  } else {
    Digits.clear();
  }
  FLLBarcode.Params.SetCodeAddon(Digits);
  Changed();
}

btCodeTypes TCustomBarcode::Bar_CodeType() const { return FLLBarcode.Params.CodeType; }

void TCustomBarcode::setBar_CodeType(btCodeTypes Value) {
  FLLBarcode.Params.CodeType = Value;
  Changed();
}

std::string TCustomBarcode::Bar_Fontname() const { return FLLBarcode.Params.Fontname; }

void TCustomBarcode::setBar_Fontname(const std::string& Value) {
  FLLBarcode.Params.Fontname = Value;
  Changed();
}

std::int32_t TCustomBarcode::Bar_Fontscaling() const { return FLLBarcode.Params.Fontscaling; }

void TCustomBarcode::setBar_Fontscaling(std::int32_t Value) {
  CheckRange(Value, 20, 200, "Bar_Fontscaling must be in the range 20..200!");
  FLLBarcode.Params.Fontscaling = Value;
  Changed();
}

std::int32_t TCustomBarcode::Bar_HeightPercent() const { return FLLBarcode.Params.HeightPercent; }

void TCustomBarcode::setBar_HeightPercent(std::int32_t Value) {
  CheckRange(Value, 20, 200, "Bar_HeightPercent must be in the range 20..200!");
  FLLBarcode.Params.HeightPercent = Value;
  Changed();
}

bool TCustomBarcode::Bar_HighDensity() const { return FLLBarcode.Params.HighDensity; }

void TCustomBarcode::setBar_HighDensity(bool Value) {
  FLLBarcode.Params.HighDensity = Value;
  Changed();
}

bool TCustomBarcode::Bar_HumanReadable() const { return FLLBarcode.Params.HumanReadable; }

void TCustomBarcode::setBar_HumanReadable(bool Value) {
  FLLBarcode.Params.HumanReadable = Value;
  Changed();
}

btCodeSizes TCustomBarcode::Bar_ModuleWidth() const { return FLLBarcode.Params.ModuleWidth; }

void TCustomBarcode::setBar_ModuleWidth(btCodeSizes Value) {
  CheckRange(Value, SC0, SC9, "Bar_SC_Size must be in the range 0..9!");
  FLLBarcode.Params.ModuleWidth = Value;
  Changed();
}

btCodeRatio TCustomBarcode::Bar_Ratio() const { return FLLBarcode.Params.Ratio; }

void TCustomBarcode::setBar_Ratio(btCodeRatio Value) {
  CheckRange(Value, Ratio_3, Ratio_2, "Bar_Ratio must be in the range 0..1 (Ratio_3 or Ratio_2)!");
  FLLBarcode.Params.Ratio = Value;
  Changed();
}

btCodeRotate TCustomBarcode::Bar_Rotation() const { return FLLBarcode.Params.Rotation; }

void TCustomBarcode::setBar_Rotation(btCodeRotate Value) {
  CheckRange(Value, rotate_000, rotate_270,
             "Bar_Rotate must be in the range rotate_000..rotate_270!");
  FLLBarcode.Params.Rotation = Value;
  Changed();
}

bool TCustomBarcode::Bar_WidthReduce() const { return FLLBarcode.Params.WidthReduce; }

void TCustomBarcode::setBar_WidthReduce(bool Value) {
  FLLBarcode.Params.WidthReduce = Value;
  Changed();
}

bool TCustomBarcode::Bar_ZoomSize() const { return FLLBarcode.Params.ZoomSize; }

void TCustomBarcode::setBar_ZoomSize(bool Value) {
  FLLBarcode.Params.ZoomSize = Value;
  Changed();
}

TMatrixOptions TCustomBarcode::Bar_MatrixOptions() const { return FLLBarcode.Params.Matrix; }

void TCustomBarcode::setBar_MatrixOptions(const TMatrixOptions& Value) {
  FLLBarcode.Params.Matrix = Value;
  Changed();
}

void TCustomBarcode::setPreviewScale(double Value) {
  if (!(Value > 0) || Value == FPreviewScale) return;
  FPreviewScale = Value;
  update();
}

TSize TCustomBarcode::ScaledSize(TSize Size) const {
  if (FPreviewScale == 1) return Size;
  return {static_cast<std::int32_t>(std::lround(Size.Width * FPreviewScale)),
          static_cast<std::int32_t>(std::lround(Size.Height * FPreviewScale))};
}

void TCustomBarcode::DrawOnCanvas(TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize* Size) {
  TSize Drawn;
  FLLBarcode.Draw(Canvas, X, Y, Drawn);
  if (Size) *Size = Drawn;
}

void TCustomBarcode::paintEvent(QPaintEvent*) {
  // Nothing may leave a Qt event handler: an encoding error draws no bars, keeps the
  // size and goes to the error box once the paint is over.
  QPainter Painter(this);
  // A larger preview is the same drawing magnified, so that it keeps the bars' proportions
  // at the screen's resolution.
  if (FPreviewScale != 1) Painter.scale(FPreviewScale, FPreviewScale);
  TQtCanvas Canvas(Painter);
  TSize Size;
  try {
    DrawOnCanvas(Canvas, 0, 0, &Size);
  } catch (const std::exception& Error) {
    if (FReportedChange == FChangeCount) return;
    FReportedChange = FChangeCount;
    // While a box is queued or open, changes typed meanwhile are covered by it: a modal
    // box paints the control again from its own event loop, and every failing change would
    // otherwise stack one more box on top.
    if (FErrorBoxPending) return;
    FErrorBoxPending = true;
    const QString Message = QString::fromUtf8(Error.what());
    QMetaObject::invokeMethod(
        this,
        [Self = QPointer<TCustomBarcode>(this), Message] {
          ShowErrorBox(Message);
          if (Self) Self->FErrorBoxPending = false;  // the box may outlive the control
        },
        Qt::QueuedConnection);
    return;
  }
  if (ResizesToDrawing()) AdoptSize(ScaledSize(Size));
}

void TCustomBarcode::AdoptSize(TSize Size) {
  if (Size.Width == width() && Size.Height == height()) return;
  // Qt forbids resizing a widget inside its own paint; take the size right after it.
  QMetaObject::invokeMethod(
      this, [this, Size] { resize(Size.Width, Size.Height); }, Qt::QueuedConnection);
}
