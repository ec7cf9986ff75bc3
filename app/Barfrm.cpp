#include "Barfrm.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <algorithm>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>

#include "Barcode.h"
#include "ControlTexts.h"
#include "Cp1252.h"
#include "ErrorBox.h"
#include "MoreTypes.h"
#include "PreviewZoom.h"
#include "PrintDialog.h"
#include "Printing.h"
#include "TypeOptions.h"
#include "ui_Barfrm.h"

namespace {

// Both edits end this far inside the settings panel's right edge: at the edge itself a
// window frame covers their right border, and they read as cut off.
constexpr int EditRightMargin = 6;
// Light space right of and below the barcode when it is larger than its panel.
constexpr int BarcodeAreaMargin = 8;
// The strip sits inside the barcode panel's bevel, in from its edges.
constexpr int InfoStripInset = 2;
// The strip's four lines share its height inside these margins, each as wide as the strip.
constexpr QMargins InfoLineMargins(6, 2, 6, 2);
// Printed sizes are given at this resolution when there is no default printer.
constexpr int FallbackPrinterResolution = 600;
constexpr char ErrorColour[] = "color: #c00000;";
constexpr char WarningColour[] = "color: #a04000;";
// The print dialog's button, right of the quick print's, which moves the buttons after it
// this far along the row.
// Right of the toolbar's five buttons, where the toolbar's further commands begin
// (BarfrmControls.cpp places the others after it).
constexpr QRect PrintDialogButtonPlace(318, 8, 44, 25);

// The warning line's own tooltip, from the table of control texts.
QString NoticeLineToolTip() {
  for (const TControlText& Text : ControlTexts) {
    if (std::string_view(Text.Name) == "NoticeLabel")
      return QCoreApplication::translate(ControlTextsContext, Text.ToolTip);
  }
  return {};
}

TResolution DefaultPrinterResolution() {
  const QPrinterInfo Default = QPrinterInfo::defaultPrinter();
  if (Default.isNull()) return {FallbackPrinterResolution, FallbackPrinterResolution};
  // As the print command sets its printer up.
  const QPrinter Printer(Default, QPrinter::HighResolution);
  if (Printer.logicalDpiX() <= 0 || Printer.logicalDpiY() <= 0) {
    return {FallbackPrinterResolution, FallbackPrinterResolution};
  }
  return {Printer.logicalDpiX(), Printer.logicalDpiY()};
}

QButtonGroup* GroupOf(QWidget* Parent, const QString& Prefix, int Count) {
  auto* Group = new QButtonGroup(Parent);
  for (int Index = 0; Index < Count; ++Index) {
    Group->addButton(Parent->findChild<QAbstractButton*>(Prefix + QString::number(Index)), Index);
  }
  return Group;
}

}  // namespace

TDemoForm::TDemoForm(QWidget* Parent) : QWidget(Parent), FUi(std::make_unique<Ui::TDemoForm>()) {
  FUi->setupUi(this);
  setWindowIcon(QIcon(QStringLiteral(":/icons/mervane.xpm")));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  // Group captions sit on the frame line, so that the low rotation group keeps room for
  // its one row of items.
  setStyleSheet(QStringLiteral(
      "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
      " left: 7px; padding: 0px 2px; }"));

  FCodetyp = GroupOf(this, QStringLiteral("RGCodetyp_"), 10);
  FRotation = GroupOf(this, QStringLiteral("RGRotation_"), 4);
  FModulewidth = GroupOf(this, QStringLiteral("RGModulewidth_"), 10);
  // The percentage is stepped only, never typed.
  FUi->SE_HeightPerCent->findChild<QLineEdit*>()->setReadOnly(true);
  // The two edits stretch with the window's right edge.
  FUi->Panel2->installEventFilter(this);
  // The barcode panel scrolls over the barcode's own area, which is as large as the panel
  // or as the barcode at its place, whichever is larger. Panel and area are transparent,
  // so that the panel's bevel shows and the barcode stands where it always stood.
  FUi->BarcodePanel->viewport()->setAutoFillBackground(false);
  FUi->BarcodeArea->setAutoFillBackground(false);
  // The area grows with a barcode larger than the panel at every keystroke; what it shows
  // does not depend on its size, so a larger area repaints only what it newly exposes and
  // not the whole panel once more.
  FUi->BarcodeArea->setAttribute(Qt::WA_StaticContents);
  FUi->Panel3->installEventFilter(this);
  FUi->Barcode1->installEventFilter(this);
  FUi->NoticeLabel->setStyleSheet(QString::fromLatin1(WarningColour));

  FSaveDialog.setParent(this, Qt::Dialog);
  FSaveDialog.setAcceptMode(QFileDialog::AcceptSave);
  FSaveDialog.setDefaultSuffix(QStringLiteral("bmp"));
  const QString BmpFiles = tr("BMP file (*.BMP)");
  FSaveDialog.setNameFilters({BmpFiles, tr("All files (*.*)")});
  FSaveDialog.selectNameFilter(BmpFiles);
  FSaveDialog.selectFile(QStringLiteral("barcode.bmp"));
  FSaveDialog.setOption(QFileDialog::DontConfirmOverwrite);

  RunSaveDialog = [](QFileDialog& Dialog) { return Dialog.exec() == QDialog::Accepted; };
  ShowInformation = [this](const QString& Caption, const QString& Text) {
    QMessageBox::information(this, Caption, Text, QMessageBox::Ok);
  };
  HelpFolders = [] { return DefaultHelpFolders(); };
  OpenDocument = [this](const QUrl& Document) { FHelp.Show(Document.toLocalFile(), HelpFolders()); };
  FHelp.ShowMessage = [this](const QString& Text) {
    QMessageBox::warning(this, ApplicationTitle(), Text, QMessageBox::Ok);
  };
  PrintBarcode = [](TBarcode& Barcode) { PrintCurrentBarcode(Barcode); };
  PrintTest = [] { PrintTestPage(); };
  RunPaperDialog = [](TPaperSaveDialog& Dialog) { return Dialog.exec() == QDialog::Accepted; };
  PrintDialogSettings = [] {
    return std::make_unique<QSettings>(QCoreApplication::organizationName(), QCoreApplication::applicationName());
  };
  RunPrintDialog = [](TPrintDialog& Dialog) { Dialog.exec(); };
  PrinterResolution = [Known = std::optional<TResolution>()]() mutable {
    if (!Known) Known = DefaultPrinterResolution();
    return *Known;
  };

  ApplyStoredProperties();
  ApplyControlTexts();
  AddMoreControls();
  AddPrintDialogButton();
  Connect();
  AddShortcuts();
  FormCreate();
  ApplyKeyboardOrder();
  for (QButtonGroup* Group : {FCodetyp, FRotation, FModulewidth}) {
    connect(Group, &QButtonGroup::idToggled, this, [this] { ApplyKeyboardOrder(); });
  }
  FStartUp = CurrentWindowState(*this);
}

// A radio group is one stop of the keyboard order, and Tab lands on its checked item.
void TDemoForm::ApplyKeyboardOrder() {
  for (QButtonGroup* Group : {FCodetyp, FRotation, FModulewidth}) {
    for (QAbstractButton* Item : Group->buttons()) {
      Item->setFocusPolicy(Item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
  }
  QList<QWidget*> Order = {FCodetyp->checkedButton(), FMoreTypes, FRotation->checkedButton(),
                           FUi->Edit1, FUi->Edit2};
  // The options row stands in the add-on field's place, and in its place in the order.
  if (FTypeOptions) {
    for (QWidget* Option :
         FTypeOptions->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      Order << Option;
    }
  }
  Order << QList<QWidget*>{FUi->SE_HeightPerCent,
                           FUi->CB_WidthReduce,
                           FUi->CB_ZoomSize,
                           FUi->CB_HighDensity,
                           FModulewidth->checkedButton(),
                           FUi->CB_HumanReadable,
                           FUi->SpeedButton1,
                           FPrintDialogButton,
                           FUi->SpeedButton2,
                           FUi->SpeedButton3,
                           FUi->SpeedButton4,
                           FPaperButton,
                           FUi->SpeedButton5,
                           FResetButton,
                           FZoom};
  // No item is checked in a radio group while the list's type is shown.
  Order.removeAll(nullptr);
  for (qsizetype Index = 1; Index < Order.size(); ++Index)
    setTabOrder(Order[Index - 1], Order[Index]);
}

TDemoForm::~TDemoForm() = default;

void TDemoForm::ApplyControlTexts() {
  for (const TControlText& Text : ControlTexts) {
    QWidget* Control = findChild<QWidget*>(QString::fromLatin1(Text.Name));
    if (!Control) continue;
    Control->setAccessibleName(
        QCoreApplication::translate(ControlTextsContext, Text.AccessibleName));
    Control->setToolTip(QCoreApplication::translate(ControlTextsContext, Text.ToolTip));
  }
}

// The commands from anywhere in the window, the text boxes included (none of them uses
// these keys).
void TDemoForm::AddShortcuts() {
  const std::pair<QKeySequence, void (TDemoForm::*)()> Shortcuts[] = {
      {QKeySequence(Qt::Key_F1), &TDemoForm::SpeedButton5Click},
      {QKeySequence(Qt::CTRL | Qt::Key_P), &TDemoForm::Printactualbarcode1Click},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &TDemoForm::PrintDialogClick},
      {QKeySequence(Qt::CTRL | Qt::Key_T), &TDemoForm::Printbarcodeonthefly1Click},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &TDemoForm::Copybarcodetoclipboard1Click},
      {QKeySequence(Qt::CTRL | Qt::Key_S), &TDemoForm::SavebarcodetoBMPfile1Click},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TDemoForm::SaveForPaperClick},
  };
  for (const auto& [Keys, Handler] : Shortcuts) {
    auto* Shortcut = new QShortcut(Keys, this);
    connect(Shortcut, &QShortcut::activated, this, [this, Handler = Handler] { (this->*Handler)(); });
  }
}

TBarcode* TDemoForm::Barcode1() const { return FUi->Barcode1; }

void TDemoForm::AddPrintDialogButton() {
  QToolButton* Quick = FUi->SpeedButton1;
  FPrintDialogButton = new QToolButton(Quick->parentWidget());
  FPrintDialogButton->setObjectName(QStringLiteral("TB_PrintDialog"));
  FPrintDialogButton->setGeometry(PrintDialogButtonPlace);
  FPrintDialogButton->setText(tr("Print…"));
  FPrintDialogButton->setAutoRaise(true);
  FPrintDialogButton->setFocusPolicy(Qt::TabFocus);
  FPrintDialogButton->setToolTip(tr("Print with choices: the printer, copies, label or paper and place (Ctrl+Shift+P)"));
  FPrintDialogButton->setAccessibleName(tr("Print with choices"));
  connect(FPrintDialogButton, &QToolButton::clicked, this, [this] { PrintDialogClick(); });
}

void TDemoForm::ApplyStoredProperties() {
  TBarcode& Barcode = *FUi->Barcode1;
  Barcode.setBar_Caption("0123456789");
  Barcode.setBar_CodeType(CODE128_C);
  Barcode.setBar_Fontname("Arial");
  Barcode.setBar_ModuleWidth(SC2);
  Barcode.setBar_HighDensity(false);
  Barcode.setBar_WidthReduce(false);
  Barcode.setBar_ZoomSize(false);
}

void TDemoForm::Connect() {
  Ui::TDemoForm& Ui = *FUi;
  connect(Ui.Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(Ui.Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
  connect(Ui.SE_HeightPerCent, &QSpinBox::valueChanged, this, [this] { SE_HeightPerCentChange(); });
  connect(FCodetyp, &QButtonGroup::idClicked, this, [this] { RGCodetypClick(); });
  connect(FRotation, &QButtonGroup::idClicked, this, [this] { RGRotationClick(); });
  connect(FModulewidth, &QButtonGroup::idClicked, this, [this] { RGModulewidthClick(); });
  connect(Ui.CB_HighDensity, &QCheckBox::toggled, this, [this] { CB_HighDensityClick(); });
  connect(Ui.CB_ZoomSize, &QCheckBox::toggled, this, [this] { CB_ZoomSizeClick(); });
  connect(Ui.CB_WidthReduce, &QCheckBox::toggled, this, [this] { CB_WidthReduceClick(); });
  connect(Ui.CB_HumanReadable, &QCheckBox::toggled, this, [this] { CB_HumanReadableClick(); });
  connect(Ui.SpeedButton1, &QToolButton::clicked, this, [this] { Printactualbarcode1Click(); });
  connect(Ui.SpeedButton2, &QToolButton::clicked, this, [this] { Printbarcodeonthefly1Click(); });
  connect(Ui.SpeedButton3, &QToolButton::clicked, this, [this] { Copybarcodetoclipboard1Click(); });
  connect(Ui.SpeedButton4, &QToolButton::clicked, this, [this] { SavebarcodetoBMPfile1Click(); });
  connect(Ui.SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
}

void TDemoForm::Apply(const std::function<void()>& Change) {
  Guarded(Change);
  BarcodeChanged();
}

void TDemoForm::BarcodeChanged() {
  FZoom->Apply();
  FFacts = DescribeBarcode(*FUi->Barcode1, ToCp1252(FUi->Edit2->text()), PrinterResolution(),
                           {FUi->Barcode1->logicalDpiX(), FUi->Barcode1->logicalDpiY()});
  // A text that is no Digital Link URI never reached the control: the strip says why.
  if (!FTextError.isEmpty()) {
    FFacts = {};
    FFacts.Error = ErrorBoxText(FTextError);
  }
  FUi->Barcode1->setVisible(FTextError.isEmpty());
  ShowFacts();
  emit StateChanged();
}

void TDemoForm::ShowFacts() {
  // A style sheet set again polishes its widget again even when unchanged, which costs a
  // keystroke more than the rest of the strip: set only when the colour changes.
  const auto Colour = [](QLabel* Line, const char* Wanted) {
    const QString Sheet = Wanted ? QString::fromLatin1(Wanted) : QString();
    if (Line->styleSheet() != Sheet) Line->setStyleSheet(Sheet);
  };
  Colour(FUi->ReadoutLabel, FFacts.Error.isEmpty() ? nullptr : ErrorColour);
  // What the library changed is scanned as the changed text: a warning, not a remark.
  Colour(FUi->ChangesLabel, FFacts.Changes.isEmpty() ? nullptr : WarningColour);
  FUi->ReadoutLabel->setText(ReadoutText(FFacts));
  FUi->ChangesLabel->setText(ChangesText(FFacts));
  FUi->SizeLabel->setText(PrintedSizeText(FFacts));
  const QString Warning = WarningText(FFacts);
  FUi->NoticeLabel->setText(Warning);
  // Two warnings together run past the strip's edge, where the line is cut: its tooltip
  // says them whole while they stand, and what the line is for otherwise.
  const QString Tip = Warning.isEmpty() ? NoticeLineToolTip() : Warning;
  if (FUi->NoticeLabel->toolTip() != Tip) FUi->NoticeLabel->setToolTip(Tip);
}

void TDemoForm::Guarded(const std::function<void()>& Work) {
  try {
    Work();
  } catch (const std::exception& Error) {
    ShowErrorBox(QString::fromUtf8(Error.what()));
  }
}

// A radio button set from code raises no click, so the groups are set through the
// handler as a user's click would be.
void TDemoForm::FormCreate() {
  TBarcode& Barcode = *FUi->Barcode1;
  FUi->SE_HeightPerCent->setValue(Barcode.Bar_HeightPercent());
  FModulewidth->button(Barcode.Bar_ModuleWidth())->setChecked(true);
  RGModulewidthClick();
  FCodetyp->button(Barcode.Bar_CodeType())->setChecked(true);
  RGCodetypClick();
  FUi->CB_HighDensity->setChecked(Barcode.Bar_HighDensity());
  FUi->CB_ZoomSize->setChecked(Barcode.Bar_ZoomSize());
  FUi->CB_WidthReduce->setChecked(Barcode.Bar_WidthReduce());
  FUi->CB_HumanReadable->setChecked(Barcode.Bar_HumanReadable());
  FUi->Edit1->setText(FromCp1252(Barcode.Bar_Caption()));
  FUi->Edit2->setText(FromCp1252(Barcode.Bar_CodeAddon()));
}

void TDemoForm::Edit1Change() {
  Apply([this] { SetCodeText(); });
}

// A URI is typed a character at a time, and all but the last are no Digital Link yet: the
// strip says why, without a box at every keystroke, and no barcode stands for another text.
void TDemoForm::SetCodeText() {
  FTextError.clear();
  std::string Text;
  try {
    Text = CodeTextOf(FUi->Edit1->text(), CurrentType(), FTypeOptions->Values());
  } catch (const EOverflow& Error) {
    FTextError = QString::fromUtf8(Error.what());
    return;
  }
  FUi->Barcode1->setBar_Caption(Text);
}

void TDemoForm::Edit2Change() {
  Apply([this] { FUi->Barcode1->setBar_CodeAddon(ToCp1252(FUi->Edit2->text())); });
}

void TDemoForm::SE_HeightPerCentChange() {
  Apply([this] { FUi->Barcode1->setBar_HeightPercent(FUi->SE_HeightPerCent->value()); });
}

void TDemoForm::RGCodetypClick() {
  if (FCodetyp->checkedId() >= 0) ChooseType(btCodeTypes(FCodetyp->checkedId()));
}

void TDemoForm::RGRotationClick() {
  Apply([this] { FUi->Barcode1->setBar_Rotation(btCodeRotate(FRotation->checkedId())); });
}

void TDemoForm::RGModulewidthClick() {
  Apply([this] { FUi->Barcode1->setBar_ModuleWidth(btCodeSizes(FModulewidth->checkedId())); });
}

void TDemoForm::CB_HighDensityClick() {
  Apply([this] { FUi->Barcode1->setBar_HighDensity(FUi->CB_HighDensity->isChecked()); });
}

void TDemoForm::CB_ZoomSizeClick() {
  Apply([this] { FUi->Barcode1->setBar_ZoomSize(FUi->CB_ZoomSize->isChecked()); });
}

void TDemoForm::CB_WidthReduceClick() {
  Apply([this] { FUi->Barcode1->setBar_WidthReduce(FUi->CB_WidthReduce->isChecked()); });
}

void TDemoForm::CB_HumanReadableClick() {
  Apply([this] { FUi->Barcode1->setBar_HumanReadable(FUi->CB_HumanReadable->isChecked()); });
}

void TDemoForm::Printactualbarcode1Click() {
  try {
    PrintBarcode(*FUi->Barcode1);
  } catch (const ENoDefaultPrinter&) {
    // Nothing was printed: the user chooses a printer instead.
    OpenPrintDialog(FUi->Barcode1->Params());
  } catch (const std::exception& Error) {
    ShowErrorBox(QString::fromUtf8(Error.what()));
  }
}

void TDemoForm::PrintDialogClick() { OpenPrintDialog(FUi->Barcode1->Params()); }

void TDemoForm::OpenPrintDialog(const std::optional<TBarcodeParams>& Barcode) {
  Guarded([this, &Barcode] {
    const std::unique_ptr<QSettings> Settings = PrintDialogSettings();
    TPrintDialog Dialog(Barcode, *Settings, this);
    RunPrintDialog(Dialog);
  });
}

void TDemoForm::Printbarcodeonthefly1Click() {
  try {
    PrintTest();
  } catch (const ENoDefaultPrinter&) {
    OpenPrintDialog(std::nullopt);
  } catch (const std::exception& Error) {
    ShowErrorBox(QString::fromUtf8(Error.what()));
  }
}

void TDemoForm::Copybarcodetoclipboard1Click() {
  try {
    FUi->Barcode1->CopyToClipboard(10);
  } catch (const std::exception& Error) {
    ShowErrorBox(QString::fromUtf8(Error.what()));
    return;
  }
  ShowInformation(ApplicationTitle(), tr("The barcode picture is on the clipboard!"));
}

void TDemoForm::SavebarcodetoBMPfile1Click() {
  Guarded([this] {
    if (!RunSaveDialog(FSaveDialog)) return;
    const QStringList Chosen = FSaveDialog.selectedFiles();
    if (Chosen.isEmpty()) return;
    FUi->Barcode1->SaveToBMPFile(10, Chosen.front());
  });
}

void TDemoForm::SpeedButton5Click() {
  OpenDocument(QUrl::fromLocalFile(FindHelpFile(HelpFolders(), QString::fromLatin1(HelpFileName))));
}

void TDemoForm::PlaceBarcodePanel() {
  const QRect Panel = FUi->Panel3->rect();
  FUi->BarcodePanel->setGeometry(0, 0, Panel.width(), std::max(0, Panel.height() - InfoStripHeight));
  FUi->InfoStrip->setGeometry(InfoStripInset, Panel.height() - InfoStripHeight,
                              std::max(0, Panel.width() - 2 * InfoStripInset), InfoStripHeight - InfoStripInset);
  // Placed here rather than by a layout: a layout measures a line's text again whenever it
  // changes, at every keystroke, although the lines take the strip's width whatever they say.
  const QRect Area = FUi->InfoStrip->contentsRect().marginsRemoved(InfoLineMargins);
  QLabel* const Lines[] = {FUi->ReadoutLabel, FUi->ChangesLabel, FUi->SizeLabel, FUi->NoticeLabel};
  const int LineHeight = std::max(0, Area.height()) / static_cast<int>(std::size(Lines));
  for (int Index = 0; Index < static_cast<int>(std::size(Lines)); ++Index) {
    Lines[Index]->setGeometry(Area.x(), Area.y() + Index * LineHeight, std::max(0, Area.width()), LineHeight);
  }
  // The zoom button stays in the panel's corner, and a fitted barcode fills the new panel.
  if (FZoom) {
    FZoom->Place();
    if (FZoom->Zoom() == TZoom::Fit) FZoom->Apply();
  }
}

bool TDemoForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FUi->Panel2 && Event->type() == QEvent::Resize) {
    const int Right = FUi->Panel2->width() - EditRightMargin;
    for (QWidget* Edit : std::initializer_list<QWidget*>{FUi->Edit1, FUi->Edit2, FTypeOptions}) {
      if (Edit) Edit->resize(std::max(0, Right - Edit->x()), Edit->height());
    }
  } else if (Watched == FUi->Panel3 && Event->type() == QEvent::Resize) {
    PlaceBarcodePanel();
  } else if (Watched == FUi->Barcode1 && (Event->type() == QEvent::Resize || Event->type() == QEvent::Move)) {
    const QRect Barcode = FUi->Barcode1->geometry();
    FUi->BarcodeArea->setMinimumSize(Barcode.right() + 1 + BarcodeAreaMargin,
                                     Barcode.bottom() + 1 + BarcodeAreaMargin);
  }
  return QWidget::eventFilter(Watched, Event);
}
