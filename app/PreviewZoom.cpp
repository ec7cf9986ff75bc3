#include "PreviewZoom.h"

#include <QScrollArea>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "Barcode.h"

namespace {
// The button's place, in from the panel's top right corner.
constexpr int Inset = 3;
}  // namespace

double FittingScale(QSize Drawing, QSize Room) {
  if (Drawing.isEmpty() || Room.isEmpty()) return 1;
  const double Scale = std::min(static_cast<double>(Room.width()) / Drawing.width(),
                                static_cast<double>(Room.height()) / Drawing.height());
  return Scale >= 1 ? std::floor(Scale) : Scale;
}

TPreviewZoom::TPreviewZoom(TBarcode& Barcode, QScrollArea& Panel, QPoint Home, int Margin,
                           QWidget* Parent)
    : QToolButton(Parent), FBarcode(Barcode), FPanel(Panel), FHome(Home), FMargin(Margin) {
  setObjectName(QStringLiteral("TB_Zoom"));
  setText(tr("Fit"));
  setCheckable(true);
  setAutoRaise(true);
  setFocusPolicy(Qt::TabFocus);
  setToolTip(tr("Fit the barcode to the window; off shows it at 100 %"));
  setAccessibleName(tr("Fit the barcode to the window"));
  connect(this, &QToolButton::toggled, this, [this] {
    Apply();
    emit Changed();
  });
}

void TPreviewZoom::SetZoom(TZoom Zoom) {
  const QSignalBlocker Quiet(this);
  setChecked(Zoom == TZoom::Fit);
  Apply();
}

void TPreviewZoom::Apply() {
  if (Zoom() == TZoom::Actual) {
    FBarcode.setPreviewScale(1);
    FBarcode.FitToDrawing();
    FBarcode.move(FHome);
    return;
  }
  const std::optional<TSize> Drawing = FBarcode.DrawingSize();
  // While the text cannot be encoded the barcode keeps its size and place.
  if (!Drawing) return;
  // The panel's own size: the scroll bars a larger barcode had go once it fits.
  const QSize Room = FPanel.size() - QSize(2 * FMargin, 2 * FMargin);
  FBarcode.setPreviewScale(FittingScale({Drawing->Width, Drawing->Height}, Room));
  FBarcode.FitToDrawing();
  FBarcode.move(std::max(0, (FPanel.width() - FBarcode.width()) / 2),
                std::max(0, (FPanel.height() - FBarcode.height()) / 2));
}

void TPreviewZoom::Place() {
  adjustSize();
  move(FPanel.x() + FPanel.width() - width() - Inset, FPanel.y() + Inset);
  raise();
}
