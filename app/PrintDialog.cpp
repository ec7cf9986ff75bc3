#include "PrintDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <initializer_list>
#include <utility>

#include "Cp1252.h"
#include "ImageSurface.h"
#include "LabelPreview.h"
#include "PaperLayout.h"
#include "Printing.h"
#include "ShownText.h"
#include "Spooler.h"
#include "TestPageOutput.h"

namespace {

// Where a queue does not say its resolution: the print command assumes the same.
constexpr int UsualPrinterDpi = 600;
// The preview's drawing is made at the printer's dots up to this; a module kept at its
// true size in micrometres is shown at the printer's dots instead.
constexpr int FinestPreviewDpi = 2400;
constexpr double MillimetreStep = 0.5;
constexpr int MillimetreDecimals = 1;
constexpr char ProblemColour[] = "color: #c00000;";

QDoubleSpinBox* MillimetreBox(QWidget* Parent, double Low, double High, const QString& Name) {
  auto* Box = new QDoubleSpinBox(Parent);
  Box->setObjectName(Name);
  Box->setRange(Low, High);
  Box->setDecimals(MillimetreDecimals);
  Box->setSingleStep(MillimetreStep);
  Box->setSuffix(QStringLiteral(" mm"));
  Box->setKeyboardTracking(false);
  return Box;
}

// The job's name in the queue's list: what the label carries, as the print command says it.
std::string JobTitle(const TBarcodeParams& Params) {
  return "mervane " + ShownText(FromCp1252(Params.Caption).toStdString());
}

// The drawing with its quiet zones at Resolution, as the label's PDF draws it.
QImage BarcodePicture(const TLabelJob& Job, TResolution Resolution) {
  TBarcodeParams Params = Job.Params;
  if (Job.Paper.QuietZoneModules) Params.MarginModules = *Job.Paper.QuietZoneModules;
  const TSize Size = PaperDrawingSize(Job.Params, Job.Paper, Resolution, Job.Dpi);
  const TMargins Margins = PaperMargins(Params, Resolution, Job.Dpi, Job.Paper);
  QImage Picture(std::max(1, Size.Width), std::max(1, Size.Height), QImage::Format_RGB32);
  {
    TImageCanvas Canvas(Picture, Resolution, TImageCanvas::TBackground::White);
    TLLBarcode Barcode;
    Barcode.Params = Params;
    TSize Drawn;
    Barcode.Draw(Canvas, Margins.Left, Margins.Top, Drawn);
  }
  return Picture;
}

}  // namespace

TQueueList SpoolerQueues() {
  TQueueList Queues;
  for (const std::string& Name : QueueNames()) Queues.Names << QString::fromStdString(Name);
  try {
    const QString Default = QString::fromStdString(TPrintQueue("").Name());
    Queues.Names.removeAll(Default);
    Queues.Names.prepend(Default);
    Queues.FirstIsDefault = true;
  } catch (const EPrintRefused&) {
    // No default destination: the queues as the spooler sorts them.
  }
  return Queues;
}

TPrintDialog::TPrintDialog(std::optional<TBarcodeParams> Barcode, QSettings& Settings, QWidget* Parent)
    : QDialog(Parent), FParams(std::move(Barcode)), FSettings(Settings) {
  setWindowTitle(FParams ? tr("Print") : tr("Print the test page"));
  BuildControls();
  Apply(ReadPrintChoice(FSettings));
}

TPrintDialog::~TPrintDialog() = default;

void TPrintDialog::BuildControls() {
  FPrinter = new QComboBox(this);
  FPrinter->setObjectName(QStringLiteral("Printer"));
  const TQueueList Queues = SpoolerQueues();
  for (qsizetype Index = 0; Index < Queues.Names.size(); ++Index) {
    const QString& Name = Queues.Names[Index];
    FPrinter->addItem(Index == 0 && Queues.FirstIsDefault ? tr("%1 (default)").arg(Name) : Name, Name);
  }

  FCopies = new QSpinBox(this);
  FCopies->setObjectName(QStringLiteral("Copies"));
  FCopies->setRange(1, MaxCopies);

  FSize = new QComboBox(this);
  FSize->setObjectName(QStringLiteral("Size"));
  for (const TNamedSize& Named : NamedSizes) FSize->addItem(QString::fromUtf8(Named.Name), QString::fromUtf8(Named.Name));
  FSize->addItem(tr("Custom"), QString::fromLatin1(CustomSizeName));
  FWidth = MillimetreBox(this, MinLabelMM, MaxLabelMM, QStringLiteral("Width"));
  FHeight = MillimetreBox(this, MinLabelMM, MaxLabelMM, QStringLiteral("Height"));
  auto* SizeRow = new QHBoxLayout;
  SizeRow->addWidget(FSize, 1);
  SizeRow->addWidget(FWidth);
  SizeRow->addWidget(new QLabel(QStringLiteral("×"), this));
  SizeRow->addWidget(FHeight);

  FCentred = new QRadioButton(tr("Centred"), this);
  FCentred->setObjectName(QStringLiteral("Centred"));
  FPlaced = new QRadioButton(tr("At"), this);
  FPlaced->setObjectName(QStringLiteral("Placed"));
  FX = MillimetreBox(this, 0, MaxLabelMM, QStringLiteral("X"));
  FY = MillimetreBox(this, 0, MaxLabelMM, QStringLiteral("Y"));
  FX->setToolTip(tr("From the label's left edge to the barcode's, quiet zone included"));
  FY->setToolTip(tr("From the label's top edge to the barcode's, quiet zone included"));
  auto* PlaceRow = new QHBoxLayout;
  PlaceRow->addWidget(FCentred);
  PlaceRow->addWidget(FPlaced);
  PlaceRow->addWidget(FX);
  PlaceRow->addWidget(new QLabel(QStringLiteral(","), this));
  PlaceRow->addWidget(FY);
  PlaceRow->addStretch(1);

  auto* Form = new QFormLayout;
  Form->addRow(tr("Printer:"), FPrinter);
  Form->addRow(tr("Copies:"), FCopies);
  Form->addRow(tr("Label or paper:"), SizeRow);
  Form->addRow(tr("Position:"), PlaceRow);

  FPreview = new TLabelPreview(this);
  FPreview->setObjectName(QStringLiteral("Preview"));
  FWarning = new QLabel(this);
  FWarning->setObjectName(QStringLiteral("Warning"));
  FWarning->setStyleSheet(QString::fromLatin1(ProblemColour));
  FWarning->setWordWrap(true);

  FButtons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  FPrint = FButtons->addButton(tr("Print"), QDialogButtonBox::AcceptRole);
  FPrint->setObjectName(QStringLiteral("PrintButton"));
  FPrint->setDefault(true);

  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Form);
  Layout->addWidget(FPreview, 1);
  Layout->addWidget(FWarning);
  Layout->addWidget(FButtons);

  connect(FPrinter, &QComboBox::currentIndexChanged, this, [this] { PrinterChosen(); });
  connect(FSize, &QComboBox::currentIndexChanged, this, [this] { SizeChosen(); });
  for (QDoubleSpinBox* Box : {FWidth, FHeight, FX, FY}) {
    connect(Box, &QDoubleSpinBox::valueChanged, this, [this] { Update(); });
  }
  connect(FPlaced, &QRadioButton::toggled, this, [this] { Update(); });
  // Print is the dialog's accept: it closes only when the job was sent.
  connect(FButtons, &QDialogButtonBox::accepted, this, [this] { PrintClick(); });
  connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TPrintDialog::Apply(const TPrintChoice& Choice) {
  FApplying = true;
  const int Remembered = Choice.Printer.isEmpty() ? -1 : FPrinter->findData(Choice.Printer);
  FPrinter->setCurrentIndex(Remembered >= 0 ? Remembered : 0);
  FCopies->setValue(Choice.Copies);
  const int Size = FSize->findData(Choice.SizeName);
  FSize->setCurrentIndex(Size >= 0 ? Size : FSize->count() - 1);
  FWidth->setValue(static_cast<double>(Choice.Label.Width));
  FHeight->setValue(static_cast<double>(Choice.Label.Height));
  (Choice.At ? FPlaced : FCentred)->setChecked(true);
  if (Choice.At) {
    FX->setValue(static_cast<double>(Choice.At->X));
    FY->setValue(static_cast<double>(Choice.At->Y));
  }
  FApplying = false;
  SizeChosen();
  PrinterChosen();
}

TPrintChoice TPrintDialog::Choice() const {
  TPrintChoice Choice;
  Choice.Printer = FPrinter->currentData().toString();
  Choice.Copies = FCopies->value();
  Choice.SizeName = FSize->currentData().toString();
  Choice.Label = {FWidth->value(), FHeight->value()};
  if (FPlaced->isChecked()) Choice.At = TLabelPoint{FX->value(), FY->value()};
  return Choice;
}

// A listed size fills the two boxes; only a custom size is typed.
void TPrintDialog::SizeChosen() {
  if (FApplying) return;
  const std::optional<TMillimetres> Named = NamedSize(FSize->currentData().toString());
  if (Named) {
    const bool Was = FApplying;
    FApplying = true;
    FWidth->setValue(static_cast<double>(Named->Width));
    FHeight->setValue(static_cast<double>(Named->Height));
    FApplying = Was;
  }
  FWidth->setEnabled(!Named);
  FHeight->setEnabled(!Named);
  Update();
}

// Each queue draws at its own printer's dots.
void TPrintDialog::PrinterChosen() {
  if (FApplying) return;
  FDpi = UsualPrinterDpi;
  const QString Name = FPrinter->currentData().toString();
  if (!Name.isEmpty()) {
    try {
      FDpi = TPrintQueue(Name.toStdString()).Resolution().value_or(UsualPrinterDpi);
    } catch (const EPrintRefused&) {
      // Gone since the list was made: Print will say so.
    }
  }
  Update();
}

TLabelJob TPrintDialog::Job() const {
  TLabelJob Job;
  if (FParams) Job.Params = *FParams;
  Job.Dpi = FDpi;
  const TPrintChoice Now = Choice();
  Job.Label = {Now.Label, Now.At};
  return Job;
}

void TPrintDialog::ShowProblem(const QString& Text) {
  FProblem = Text;
  FWarning->setText(Text);
  FWarning->setVisible(!Text.isEmpty());
}

void TPrintDialog::Update() {
  if (FApplying) return;
  // The test page lays itself out from the sheet's corner: it has no place to choose.
  for (QWidget* Place : std::initializer_list<QWidget*>{FCentred, FPlaced}) Place->setEnabled(FParams.has_value());
  FX->setEnabled(FParams && FPlaced->isChecked());
  FY->setEnabled(FParams && FPlaced->isChecked());
  QString Problem;
  try {
    Problem = FParams ? UpdateLabel() : UpdateTestPage();
  } catch (const std::exception& Error) {
    FPreview->ShowPage(Choice().Label);
    Problem = QString::fromUtf8(Error.what());
  }
  if (FPrinter->count() == 0) {
    if (!Problem.isEmpty()) Problem += QLatin1Char('\n');
    Problem += tr("The spooler offers no printer queue.");
  }
  ShowProblem(Problem);
  FPrint->setEnabled(Problem.isEmpty());
}

// The label as its PDF is laid out (RenderLabelPdf): the same size, the same place.
QString TPrintDialog::UpdateLabel() {
  const TLabelJob Label = Job();
  const TResolution Dots{Label.Dpi, Label.Dpi};
  TBarcodeParams Drawn = Label.Params;
  if (Label.Paper.QuietZoneModules) Drawn.MarginModules = *Label.Paper.QuietZoneModules;
  const TResolution Units = VectorResolution(Drawn, Dots);
  const TResolution Shown = Units.X <= FinestPreviewDpi ? Units : Dots;
  const QImage Picture = BarcodePicture(Label, Shown);
  const TSize Size = PaperDrawingSize(Label.Params, Label.Paper, Units, Label.Dpi);
  const QSizeF SizeMM(Size.Width * 25.4 / Units.X, Size.Height * 25.4 / Units.Y);
  try {
    const TLabelPlacement Placed = PlaceOnLabel(Label.Label, Size, Units);
    const QPointF At(Placed.Left * 25.4 / Units.X, Placed.Top * 25.4 / Units.Y);
    FPreview->ShowLabel(Label.Label.Size, Picture, QRectF(At, SizeMM), true);
    return {};
  } catch (const ELabelOverflow& Error) {
    // Shown where it would go, framed: what would run off the page is seen.
    const TLabelOverflow& Facts = Error.Facts();
    const QPointF At = Label.Label.At
                           ? QPointF(static_cast<double>(Label.Label.At->X), static_cast<double>(Label.Label.At->Y))
                           : QPointF((static_cast<double>(Facts.Label.Width) - SizeMM.width()) / 2,
                                     (static_cast<double>(Facts.Label.Height) - SizeMM.height()) / 2);
    FPreview->ShowLabel(Label.Label.Size, Picture, QRectF(At, SizeMM), false);
    const QString Barcode = QString::fromStdString(MillimetresText(Facts.Barcode));
    const QString Page = QString::fromStdString(MillimetresText(Facts.Label));
    if (!Facts.At) return tr("The barcode is %1, larger than the %2 label: it does not fit.").arg(Barcode, Page);
    const QString Overhang = QString::fromStdString(MillimetresNumber(Facts.OverhangMM, 2));
    return (Facts.PastRight ? tr("The barcode is %1 and runs %2 mm past the right edge of the %3 label.")
                            : tr("The barcode is %1 and runs %2 mm past the bottom edge of the %3 label."))
        .arg(Barcode, Overhang, Page);
  }
}

// Measured and shown at the printer's dots, as the quick test page is measured before its
// job: its barcodes are whole dots wide, and at another resolution they are another width.
QString TPrintDialog::UpdateTestPage() {
  const TMillimetres Sheet = Choice().Label;
  const QSizeF SheetMM(static_cast<double>(Sheet.Width), static_cast<double>(Sheet.Height));
  const std::optional<QString> Overflow = PaperOverflow(TestPageCover({FDpi, FDpi}), {FDpi, FDpi}, SheetMM, true);
  FPreview->ShowLabel(Sheet, TestPagePicture(SheetMM, {FDpi, FDpi}),
                      QRectF(QPointF(), SheetMM), !Overflow);
  return Overflow.value_or(QString());
}

void TPrintDialog::PrintClick() {
  if (!FPrint->isEnabled()) return;
  const TPrintChoice Chosen = Choice();
  try {
    const TPrintQueue Queue(Chosen.Printer.toStdString());
    // Before the drawing: a queue that takes no jobs is told at once.
    Queue.CheckAcceptsJobs();
    const QByteArray Document =
        FParams ? RenderLabelPdf(Job()).Bytes
                : TestPagePdf({static_cast<double>(Chosen.Label.Width), static_cast<double>(Chosen.Label.Height)}, FDpi);
    TPrintJob Print;
    Print.Title = FParams ? JobTitle(*FParams) : "mervane test page";
    Print.Copies = Chosen.Copies;
    Print.Media = Chosen.Label;
    const int Id = Queue.Submit(Print, Document);
    FPrintedJob = Queue.Name() + "-" + std::to_string(Id);
  } catch (const std::exception& Error) {
    // The spooler's refusal is said, and the user may choose again or print once more.
    FWarning->setText(QString::fromUtf8(Error.what()));
    FWarning->setVisible(true);
    return;
  }
  WritePrintChoice(FSettings, Chosen);
  accept();
}
