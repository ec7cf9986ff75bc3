// The window's controls beyond its form: the list of further types and their options, the
// paper save, the zoom and the reset. Placed in the form's free space, so that the window
// at its start-up size looks as it always did.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include "Barcode.h"
#include "Barfrm.h"
#include "MoreTypes.h"
#include "PreviewZoom.h"
#include "TypeOptions.h"
#include "ui_Barfrm.h"

namespace {

// Right of the toolbar's five buttons and the print dialog's, on their line, in captions
// alone: the row has no room for more icons at the start-up size.
constexpr QRect PaperButtonPlace(363, 8, 38, 25);
constexpr QRect MoreTypesPlace(402, 9, 92, 23);
constexpr QRect ResetButtonPlace(494, 8, 35, 25);
// The add-on field's two lines, from under the code text field to above the rotation group.
constexpr QRect TypeOptionsPlace(192, 27, 337, 40);
// Light kept around a fitted barcode.
constexpr int FitMargin = 8;

}  // namespace

void TDemoForm::AddMoreControls() {
  Ui::TDemoForm& Ui = *FUi;
  FPaperButton = new QToolButton(Ui.Panel1);
  FPaperButton->setObjectName(QStringLiteral("TB_Paper"));
  FPaperButton->setGeometry(PaperButtonPlace);
  FPaperButton->setText(tr("Paper"));
  FPaperButton->setAutoRaise(true);
  FPaperButton->setFocusPolicy(Qt::TabFocus);
  FPaperButton->setToolTip(
      tr("Save for paper: PNG, SVG or PDF at the printed size (Ctrl+Shift+S)"));
  FPaperButton->setAccessibleName(tr("Save for paper"));
  connect(FPaperButton, &QToolButton::clicked, this, [this] { SaveForPaperClick(); });
  // Over the window, as its other dialogs are.
  FPaperDialog.setParent(this, Qt::Dialog);

  FMoreTypes = new TMoreTypes(Ui.Panel1);
  FMoreTypes->setObjectName(QStringLiteral("CB_MoreTypes"));
  FMoreTypes->setGeometry(MoreTypesPlace);
  FMoreTypes->setToolTip(tr("More types: every other symbology of the library"));
  FMoreTypes->setAccessibleName(tr("More types"));
  connect(FMoreTypes, &TMoreTypes::TypeChosen, this,
          [this](btCodeTypes Type) { ChooseType(Type); });

  FResetButton = new QToolButton(Ui.Panel1);
  FResetButton->setObjectName(QStringLiteral("TB_Reset"));
  FResetButton->setGeometry(ResetButtonPlace);
  FResetButton->setText(tr("Reset"));
  FResetButton->setAutoRaise(true);
  FResetButton->setFocusPolicy(Qt::TabFocus);
  FResetButton->setToolTip(tr("Reset: every setting as at the first start"));
  FResetButton->setAccessibleName(tr("Reset every setting"));
  connect(FResetButton, &QToolButton::clicked, this, [this] { ResetClick(); });

  FTypeOptions = new TTypeOptions(Ui.Panel2);
  FTypeOptions->setGeometry(TypeOptionsPlace);
  connect(FTypeOptions, &TTypeOptions::Changed, this, [this] { TypeOptionsChange(); });

  FZoom =
      new TPreviewZoom(*Ui.Barcode1, *Ui.BarcodePanel, Ui.Barcode1->pos(), FitMargin, Ui.Panel3);
  connect(FZoom, &TPreviewZoom::Changed, this, [this] { BarcodeChanged(); });
  FZoom->Place();
}

btCodeTypes TDemoForm::CurrentType() const {
  if (const std::optional<btCodeTypes> Listed = FMoreTypes->Chosen()) return *Listed;
  return FCodetyp->checkedId() >= 0 ? btCodeTypes(FCodetyp->checkedId())
                                    : FUi->Barcode1->Bar_CodeType();
}

void TDemoForm::ShowTypeChoice(btCodeTypes Type) {
  if (InRadioGroup(Type)) {
    if (QAbstractButton* Item = FCodetyp->button(Type)) Item->setChecked(true);
  } else if (QAbstractButton* Checked = FCodetyp->checkedButton()) {
    // An exclusive group keeps one item checked: only a non-exclusive one lets it go.
    FCodetyp->setExclusive(false);
    Checked->setChecked(false);
    FCodetyp->setExclusive(true);
  }
  FMoreTypes->Show(Type);
  FTypeOptions->ShowFor(Type);
  const bool Options = HasTypeOptions(Type);
  FUi->Label3->setVisible(!Options);
  FUi->Edit2->setVisible(!Options);
  ApplyKeyboardOrder();
}

void TDemoForm::ChooseType(btCodeTypes Type) {
  const btCodeTypes Before = FUi->Barcode1->Bar_CodeType();
  ShowTypeChoice(Type);
  Apply([this, Type, Before] {
    try {
      FUi->Barcode1->setBar_CodeType(Type);
      if (HasTypeOptions(Type))
        FUi->Barcode1->setBar_MatrixOptions(MatrixOptionsOf(FTypeOptions->Values()));
      // Among the radio group's types the text stays the bytes it was; a type of the list
      // may read it otherwise (UTF-8, a Digital Link, more than fifty characters).
      if (!InRadioGroup(Before) || !InRadioGroup(Type)) SetCodeText();
    } catch (...) {
      // A text the new type cannot take (longer than its fifty characters, say): the
      // window stays with the type that holds it, and the error box says why.
      FUi->Barcode1->setBar_CodeType(Before);
      ShowTypeChoice(Before);
      throw;
    }
  });
}

void TDemoForm::TypeOptionsChange() {
  Apply([this] {
    FUi->Barcode1->setBar_MatrixOptions(MatrixOptionsOf(FTypeOptions->Values()));
    SetCodeText();
  });
}

void TDemoForm::SaveForPaperClick() {
  Guarded([this] {
    FPaperDialog.OfferDpi(PrinterResolution().X);
    FPaperDialog.SetBarcode(FUi->Barcode1->Params());
    if (!RunPaperDialog(FPaperDialog)) return;
    SavePaperFile(FUi->Barcode1->Params(), FPaperDialog.Choice());
    FPaperDialog.Saved();
  });
}

void TDemoForm::ResetClick() { ApplyWindowState(*this, FStartUp); }
