#include "PaperSave.h"

#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <exception>

#include "ImageFile.h"
#include "PaperLayout.h"
#include "QtSurface.h"
#include "RenderJob.h"

namespace {

constexpr double MillimetresPerInch = 25.4;
// As mervane-cli takes --dpi: beyond 1200 a bitmap of the longest symbols no longer fits.
constexpr int MinDpi = 72;
constexpr int MaxDpi = 1200;

struct TFormat {
  const char* Suffix;
  const char* Filter;
};
// The filters are translated where they are shown; the marks let the translation tools find them.
constexpr std::array<TFormat, 3> Formats = {{
    {"png", QT_TRANSLATE_NOOP("TPaperSaveDialog", "PNG image (*.png)")},
    {"svg", QT_TRANSLATE_NOOP("TPaperSaveDialog", "SVG drawing (*.svg)")},
    {"pdf", QT_TRANSLATE_NOOP("TPaperSaveDialog", "PDF page (*.pdf)")},
}};

// Name with its suffix made Suffix's: a typed name keeps its folder and stem.
QString WithSuffix(const QString& Name, const char* Suffix) {
  if (Name.isEmpty()) return Name;
  const qsizetype Slash = Name.lastIndexOf(QLatin1Char('/'));
  const qsizetype Dot = Name.lastIndexOf(QLatin1Char('.'));
  const QString Stem = Dot > Slash + 1 ? Name.left(Dot) : Name;
  return Stem + QLatin1Char('.') + QLatin1String(Suffix);
}

// The documents folder where there is one, the home folder otherwise.
QString DefaultFolder() {
  const QString Documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !Documents.isEmpty() && QDir(Documents).exists() ? Documents : QDir::homePath();
}

}  // namespace

QByteArray PaperFileBytes(const TBarcodeParams& Params, const TPaperChoice& Choice) {
  return RenderBarcode({Params, Choice.Dpi, Choice.Format, {}}, DisplayResolution()).Bytes;
}

void SavePaperFile(const TBarcodeParams& Params, const TPaperChoice& Choice) {
  WriteFileAtomically(PaperFileBytes(Params, Choice), Choice.FileName, TDurability::Synced);
}

double PrintedModuleMM(const TBarcodeParams& Params, int Dpi) {
  try {
    const TMeasuredDrawing Measured = MeasurePaperDrawing(Params, {Dpi, Dpi});
    return static_cast<double>(Measured.ModuleUnits()) * MillimetresPerInch / Dpi;
  } catch (const std::exception&) {
    return 0;
  }
}

TPaperSaveDialog::TPaperSaveDialog(QWidget* Parent)
    : QDialog(Parent),
      FFormat(new QComboBox(this)),
      FDpi(new QSpinBox(this)),
      FFile(new QLineEdit(this)),
      FModule(new QLabel(this)) {
  setObjectName(QStringLiteral("PaperSaveDialog"));
  setWindowTitle(tr("Save for paper"));
  FFormat->setObjectName(QStringLiteral("CB_PaperFormat"));
  FDpi->setObjectName(QStringLiteral("SE_PaperDpi"));
  FFile->setObjectName(QStringLiteral("Edit_PaperFile"));
  for (const TFormat& Format : Formats) {
    FFormat->addItem(tr(Format.Filter), QByteArray(Format.Suffix));
  }
  FDpi->setRange(MinDpi, MaxDpi);
  FDpi->setSuffix(tr(" dpi"));
  FDpi->setValue(600);
  // A full name, so that the file lands where the user looks, whatever folder the program
  // was started in.
  FFile->setText(QDir(DefaultFolder()).filePath(QStringLiteral("barcode.png")));
  FFormat->setToolTip(tr("The file's format: PNG bitmap, SVG or PDF in millimetres"));
  FDpi->setToolTip(tr("The printer's resolution the file is made for"));
  FFile->setToolTip(tr("The file to write"));
  FModule->setToolTip(tr("The narrow bar as a printer of this resolution draws it"));

  auto* Browse = new QPushButton(tr("Browse…"), this);
  auto* FileRow = new QHBoxLayout;
  FileRow->addWidget(FFile, 1);
  FileRow->addWidget(Browse);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
  auto* Form = new QFormLayout(this);
  Form->addRow(tr("Format:"), FFormat);
  Form->addRow(tr("Resolution:"), FDpi);
  Form->addRow(tr("X:"), FModule);
  Form->addRow(tr("File:"), FileRow);
  Form->addRow(Buttons);

  ChooseFile = [this](const QString& Current, const QString& Filter) {
    return QFileDialog::getSaveFileName(this, windowTitle(), Current, Filter);
  };
  connect(Browse, &QPushButton::clicked, this, [this] {
    const QString Chosen = ChooseFile(FFile->text(), FFormat->currentText());
    if (!Chosen.isEmpty()) FFile->setText(Chosen);
  });
  connect(FFormat, &QComboBox::currentIndexChanged, this, [this] { FormatChanged(); });
  connect(FDpi, &QSpinBox::valueChanged, this, [this] { ShowModule(); });
  connect(Buttons, &QDialogButtonBox::accepted, this, [this] {
    if (!FFile->text().trimmed().isEmpty()) accept();
  });
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TPaperSaveDialog::FormatChanged() {
  FFile->setText(
      WithSuffix(FFile->text(),
                 Formats[static_cast<std::size_t>(std::max(0, FFormat->currentIndex()))].Suffix));
}

void TPaperSaveDialog::ShowModule() {
  const double Module = PrintedModuleMM(FParams, FDpi->value());
  FModule->setText(Module > 0 ? tr("%1 mm").arg(Module, 0, 'f', 3)
                              : tr("the barcode cannot be encoded"));
}

void TPaperSaveDialog::SetBarcode(const TBarcodeParams& Params) {
  FParams = Params;
  ShowModule();
}

void TPaperSaveDialog::OfferDpi(int Dpi) {
  if (!FSaved) FDpi->setValue(Dpi);
}

TPaperChoice TPaperSaveDialog::Choice() const {
  TPaperChoice Choice;
  Choice.Format = FFormat->currentData().toByteArray();
  Choice.Dpi = FDpi->value();
  Choice.FileName = FFile->text().trimmed();
  return Choice;
}

void TPaperSaveDialog::SetChoice(const TPaperChoice& Choice) {
  const int Format = FFormat->findData(Choice.Format);
  FFormat->setCurrentIndex(std::max(0, Format));
  FDpi->setValue(Choice.Dpi);
  FFile->setText(Choice.FileName);
  ShowModule();
}
